// What a Run sequence needs from the window that runs it.
//
// The window, the command-line tool and the tests each implement this; the
// Run sequences are written once against it.
#pragma once

#include <string>

class TCanvasBase;

class TRunHost {
  public:
    virtual ~TRunHost() = default;
    // The whole text of input field EditN (UTF-8).
    virtual std::string FieldText(int editNumber) = 0;
    // Writes a result text into field EditN.
    virtual void SetResultText(int editNumber, const std::string &text) = 0;
    // The window's drawing surface.
    virtual TCanvasBase &Canvas() = 0;
    // The cannot-compute notice; returns when it is closed.
    virtual void ShowCannotComputeNotice() = 0;
    // The square root's domain-error box; returns when it is closed.
    virtual void ShowSquareRootDomainError() = 0;
    // The decimal separator of ReadNumber and FormatNumber.
    virtual char DecimalSeparator() = 0;
    // Whether radio button RadioButtonN of the window is checked (the
    // Schottky junction type).
    virtual bool RadioButtonChecked(int /*radioButtonNumber*/) { return false; }
};

// The value of input field EditN, read with the host's decimal separator.
double ReadField(TRunHost &host, int field);
// Writes `value` into result field EditN as FormatNumber writes it.
void WriteResult(TRunHost &host, int field, double value);
