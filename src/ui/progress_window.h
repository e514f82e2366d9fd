#pragma once

#include "app/progress_window.h"
#include "ui/progress_popup.h"

class QLabel;

namespace velmora::ui {

class ElidedLabel;
class SteppedProgressBar;

// The small window shown while files are searched, added or loaded: a status
// line, a percentage, a bar and Cancel. Cancel and Esc only set cancelled();
// the owner polls it between its steps and closes the window with close()
// (the core interface's), which hides it. The creator owns the object.
class ProgressWindow : public ProgressPopup, public app::ProgressWindow {
    Q_OBJECT

  public:
    static constexpr int kStatusId = 1068;
    static constexpr int kPercentId = 1162;
    static constexpr int kBarId = 1010;
    static constexpr int kCancelId = 1033;

    explicit ProgressWindow(QWidget* owner);

    void setStatusText(std::string_view text) override;
    void setPercentText(std::string_view text) override;
    int barWidth() const override;
    void setRange(int low, int high) override;
    void setPosition(int position) override;
    void setStep(int step) override;
    void stepIt() override;
    bool cancelled() const override { return cancelled_; }
    void close() override;

  protected:
    void onCancel() override;

  private:
    ElidedLabel* status_;
    QLabel* percent_;
    SteppedProgressBar* bar_;
    bool cancelled_ = false;
};

}  // namespace velmora::ui
