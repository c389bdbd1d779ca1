// The windows of the application, created once at start-up.
#pragma once

// Creates the four windows in this order: TForm1 (the main window), TForm2,
// TAboutBox, TForm3. All stay hidden until Application->Run shows the main
// window.
void CreateForms();
