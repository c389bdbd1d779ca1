// One numeric input of the junction lab: a label, an edit field that takes
// number text with the locale's decimal separator, the unit, a reason shown
// beside the field while its text is not a usable number, and optionally a
// slider (linear, or logarithmic for densities).
//
// The field reads its text on every edit; a text that is not a number marks
// the field and leaves Value() empty, so nothing is computed from it. The
// owner may also mark a number that the physics refuses (MarkInvalid).
#pragma once

#include <QLabel>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "LabFields.h"

class QGridLayout;
class QLineEdit;
class QSlider;

struct TNumberFieldDesc {
    QString Name; // object name of the edit ("temperature"); the slider gets "<name>Slider"
    QString Unit; // "K", "cm⁻³"
    double Default;
    TSliderScale Scale = TSliderScale::None;
    double SliderFrom = 0; // in the value's units; decades for a logarithmic slider
    double SliderTo = 0;
    int SliderSteps = 0; // slider positions between From and To
};

// Where a change came from: typing, a slider being dragged, or the slider's
// release (after which plots may rescale).
enum class TChangeSource { Typed, Dragging, Released };

// How a field's text reads: a number, or why not.
enum class TFieldReading { Number, Empty, NotNumber, FullWidth, OutOfRange };

struct TFieldRead {
    std::optional<double> Value; // only with TFieldReading::Number
    TFieldReading Reading = TFieldReading::Empty;
};

// A reason beside a field: always one line of a fixed width, so the input
// column neither reflows nor widens whatever the reason says; a reason too
// long for it ends in "…" and shows whole as the tooltip.
class TReasonLabel : public QLabel {
  public:
    explicit TReasonLabel(QWidget *parent);
    void SetReason(const QString &reason);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
};

class TLabNumberField : public QObject {
  public:
    // Adds its widgets to `grid` at `row` (label, field, unit, reason, from
    // `column` on) and, with a slider, the slider at row + 1. Rows() tells
    // how many rows it took.
    TLabNumberField(const TNumberFieldDesc &desc, QGridLayout &grid, int row, int column, QObject *parent);

    std::function<void(TChangeSource)> OnChange;

    // The number the text holds, or nothing while it holds none.
    std::optional<double> Value() const { return value_; }
    // Takes `value` exactly, shows its shortest text that reads back as the
    // same number (the locale's separator) and moves the slider; does not
    // call OnChange.
    void SetValue(double value);
    QString Text() const;

    void SetCaption(const QString &caption);
    // "caption: reason" while the field is marked, else empty.
    QString CaptionedReason() const;
    // Marks the field with `reason`; an empty reason clears the mark.
    void MarkInvalid(const QString &reason);
    bool Marked() const;
    // The reason for a text that is not a number, in the current language.
    std::function<QString(TFieldReading)> NotANumberReason;
    // How the text reads now.
    TFieldReading Reading() const { return reading_; }

    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    int Rows() const { return slider_ != nullptr ? 2 : 1; }

    QLineEdit *Edit() const { return edit_; }
    QSlider *Slider() const { return slider_; }

  private:
    void Edited();
    void SliderMoved(int position);
    void SliderReleased();
    int SliderPosition(double value) const;
    double SliderValue(int position) const;
    void PlaceSlider(double value);

    TNumberFieldDesc desc_;
    QLabel *label_;
    QLineEdit *edit_;
    QLabel *unit_;
    TReasonLabel *reason_;
    QSlider *slider_ = nullptr;
    std::optional<double> value_;
    TFieldReading reading_ = TFieldReading::Number;
};

// Number text for a field: `value` with 4 significant digits in the
// locale's decimal separator, as ReadNumber reads it back (a slider's value).
QString FieldText(double value);
// The shortest text that gives `value` back ("300.15", "1.23456e15"), in
// the locale's decimal separator.
QString ExactFieldText(double value);
// The number in a field's text as the classic windows read their fields
// (ReadNumber on the UTF-8 text): full-width digits are not digits there,
// and a value beyond the double range is out of range, not unreadable.
TFieldRead ReadFieldText(const QString &text);
