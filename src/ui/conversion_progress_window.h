#pragma once

#include <QString>

#include "convert/run_front_end.h"
#include "ui/progress_popup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace velmora::ui {

class ElidedLabel;
class SteppedProgressBar;

// What a run's progress window shows when it opens. A priority class other
// than the five leaves the priority list unselected; a thread count outside
// 1 to 32 selects 1.
using convert::ConversionProgressSettings;

// The window of a conversion run. The run writes its title line, percentage
// and bar; the user may change the number of simultaneous conversions and the
// tools' priority while the run goes on, open the output folder, ask for the
// computer to be shut down at the end, and cancel. Cancel and Esc only ask the
// owner (cancelRequested); the owner closes the window with closeByOwner()
// when the run is over. The window is dragged by its background.
class ConversionProgressWindow : public ProgressPopup {
    Q_OBJECT

  public:
    static constexpr int kTitleId = 1035;
    static constexpr int kPercentId = 1036;
    static constexpr int kBarId = 1038;
    static constexpr int kOutputFolderButtonId = 1160;
    static constexpr int kOutputFolderTextId = 1161;
    static constexpr int kThreadsId = 1154;
    static constexpr int kPriorityId = 1153;
    static constexpr int kShutdownId = 1156;
    static constexpr int kCancelId = 1033;

    ConversionProgressWindow(QWidget* owner, const ConversionProgressSettings& settings);

    void setTitleText(const QString& text);
    void setPercentText(const QString& text);

    int barWidth() const;  // the owner uses it as the bar's range
    void setBarRange(int low, int high);
    void setBarPosition(int position);
    int barPosition() const;
    void setBarStep(int step);
    void stepBar();

    bool shutdownRequested() const;
    int priorityClass() const { return priorityClass_; }
    int threads() const { return threads_; }

  signals:
    void cancelRequested();
    void priorityChosen(int priorityClass);
    void threadsChosen(int count);
    // The output folder button was pressed and the folder exists.
    void outputFolderOpenRequested(const QString& folder);

  protected:
    void onCancel() override;

  private:
    void fillPriorities();
    void fillThreads();
    void showOutputFolder();
    void onPriorityActivated(int index);
    void onThreadsActivated(int index);
    void onOutputFolderClicked();

    ElidedLabel* title_;
    QLabel* percent_;
    SteppedProgressBar* bar_;
    QPushButton* outputFolderButton_;
    ElidedLabel* outputFolderText_;
    QComboBox* threadsList_;
    QComboBox* priorityList_;
    QCheckBox* shutdownBox_;
    int priorityClass_;
    int threads_;
    QString outputFolder_;
};

}  // namespace velmora::ui
