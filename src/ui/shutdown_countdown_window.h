#pragma once

#include <QDialog>
#include <QTimer>
#include <chrono>

class QLabel;

namespace velmora::ui {

// The warning shown before the computer is shut down at the end of a run: it
// counts 30 seconds down, one per tick, and is accepted when the count has run
// out (about 31 ticks after it opened); Cancel or Esc reject it. It stays on
// top of other windows. Run it with exec().
class ShutdownCountdownWindow : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kWarningId = 1157;
    static constexpr int kCountdownId = 1158;
    static constexpr int kCancelId = 2;
    static constexpr int kCountdownSeconds = 30;

    // tickInterval is one second; tests shorten it.
    explicit ShutdownCountdownWindow(
        QWidget* parent = nullptr,
        std::chrono::milliseconds tickInterval = std::chrono::seconds(1));

    int secondsLeft() const { return secondsLeft_; }

    void done(int result) override;

  signals:
    // The countdown line now shows this number of seconds.
    void secondsShown(int seconds);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void onTick();

    QLabel* countdown_ = nullptr;
    QTimer timer_;
    int secondsLeft_ = kCountdownSeconds;
};

}  // namespace velmora::ui
