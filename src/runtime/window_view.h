#pragma once
// A window on the screen: a fixed-size top-level widget that shows what its window's flags say. The
// client area is drawn from the window's controls; push buttons are real buttons at their stored places.
// Clicks and key presses go to the run time as events; the view itself changes no flag.

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <vector>

#include "runtime/window.h"

namespace coinline::runtime {

class Forms;

class WindowView final : public QWidget {
public:
    WindowView(Forms& forms, Window& window);

    // Brings the screen in line with the flags: shown or hidden, buttons, redraw when anything changed.
    void sync();

    double dpi() const;  // device pixels per inch
    QPushButton* button(int controlIndex) const;

    // The visible image that takes a click at `pos` (logical pixels), or 0. Labels take no click, so a
    // click on a label that lies over an image reaches the image.
    int imageAt(QPoint pos) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPushButton*> visibleButtonsInTabOrder() const;
    std::vector<bool> flags() const;
    void focusFirstButton();

    Forms& forms_;
    Window& window_;
    std::map<int, QPushButton*> buttons_;  // by control index
    std::vector<bool> drawnFlags_;
    QImage cache_;
    double cacheDpi_ = 0;
    int pressedImage_ = 0;
    bool wasShown_ = false;
};

}  // namespace coinline::runtime
