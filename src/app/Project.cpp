#include "Project.h"

#include "Application.h"
#include "Unit1.h"
#include "kousin.h"
#include "pnUnit1.h"
#include "pnUnit2.h"

void CreateForms() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(AboutBox);
    Application->CreateForm(Form3);
}
