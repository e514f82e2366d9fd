#pragma once

class QWidget;

namespace velmora::ui {

// A small window about the program: its emblem, name, version, what it does
// and its home page. Modal to its owner until closed.
void showAboutBox(QWidget* owner);

}  // namespace velmora::ui
