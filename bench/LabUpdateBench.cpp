// One update of the junction lab as a slider drag makes it: the voltage
// slider moves one step, the physics is evaluated (operating point, two
// 201-point profiles, C–V and I–V series) and every series of the plots,
// the results and the worked formulas are replaced. Goal: under 16 ms, so a
// drag keeps up with 60 frames a second. The second benchmark adds painting
// the whole window, as the frame after the update does.
//
// On the offscreen platform, like the window tests.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QSlider>

#include <memory>

#include "LabWindow.h"

namespace {

// The lab, shown at the smallest size it is made for, with its voltage
// slider held down as in a drag.
struct TDraggedLab {
    TDraggedLab() {
        Lab.resize(1024, 640);
        Lab.ShowLab();
        QApplication::processEvents();
        Slider = Lab.findChild<QSlider *>("voltageSlider");
        Slider->setSliderDown(true);
    }
    ~TDraggedLab() { Slider->setSliderDown(false); }
    // Moves the slider back and forth over its reverse-bias half.
    void Step() {
        position_ = position_ + 7 > Slider->maximum() / 2 ? 0 : position_ + 7;
        Slider->setSliderPosition(position_);
    }
    TLabWindow Lab;
    QSlider *Slider = nullptr;

  private:
    int position_ = 0;
};

void BM_LabUpdate(benchmark::State &state) {
    TDraggedLab lab;
    for (auto _ : state) lab.Step();
}
BENCHMARK(BM_LabUpdate)->Unit(benchmark::kMillisecond);

void BM_LabUpdateAndPaint(benchmark::State &state) {
    TDraggedLab lab;
    for (auto _ : state) {
        lab.Step();
        lab.Lab.repaint();
    }
}
BENCHMARK(BM_LabUpdateAndPaint)->Unit(benchmark::kMillisecond);

// A key typed into the bias field (−0.5 V and −0.51 V in turn): the axes
// are fitted again, and the events the change posted (layouts) run before
// the window is painted, as they do before the next frame. On the band
// diagram's tab, and with every plot in the grid (argument 1).
void BM_LabKeyAndPaint(benchmark::State &state) {
    TDraggedLab lab;
    lab.Slider->setSliderDown(false);
    if (state.range(0) == 1) {
        lab.Lab.Plots()->SetGrid(true);
        QApplication::processEvents();
    }
    auto *field = lab.Lab.findChild<QLineEdit *>("voltage");
    bool longer = false;
    for (auto _ : state) {
        field->setText(longer ? QStringLiteral("-0.51") : QStringLiteral("-0.5"));
        emit field->textEdited(field->text()); // as a key does; setText alone does not
        longer = !longer;
        QApplication::processEvents();
        lab.Lab.repaint();
    }
}
BENCHMARK(BM_LabKeyAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
