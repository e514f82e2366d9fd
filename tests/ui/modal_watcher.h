#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

namespace velmora::ui::test {

// Handles the next modal window once it shows (the next one of a type, when
// wanted tells the type): the handler inspects it and may close it. Polls from
// within the event loop the window runs.
class ModalWatcher {
  public:
    explicit ModalWatcher(std::function<void(QWidget*)> handle,
                          std::function<bool(QWidget*)> wanted = {}) {
        QObject::connect(&poll_, &QTimer::timeout, [this, handle = std::move(handle), wanted] {
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && modal->isVisible() && (!wanted || wanted(modal))) {
                poll_.stop();
                handle(modal);
            }
        });
        poll_.start(5);
    }

  private:
    QTimer poll_;
};

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A handler that remembers a message box and presses one of its buttons.
inline std::function<void(QWidget*)> answering(QMessageBox::StandardButton answer, SeenBox& seen) {
    return [answer, &seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            ADD_FAILURE() << "not a message box: " << modal->metaObject()->className();
            modal->close();
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->standardButton(box->defaultButton())};
        box->button(answer)->click();
    };
}

// Answers every message box that opens while it lives with OK, and keeps
// their texts.
class MessageBoxCloser {
  public:
    MessageBoxCloser() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                box && box->isVisible()) {
                texts.append(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll_.start(5);
    }

    QStringList texts;

  private:
    QTimer poll_;
};

// Whether a window is of the type, for ModalWatcher.
template <typename Window>
bool isA(QWidget* window) {
    return qobject_cast<Window*>(window) != nullptr;
}

// The visible top-level windows of the type.
template <typename W>
std::vector<W*> shownWindows() {
    std::vector<W*> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<W*>(top); window && window->isVisible()) {
            shown.push_back(window);
        }
    }
    return shown;
}

}  // namespace velmora::ui::test
