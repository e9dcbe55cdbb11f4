#include "runtime/window_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <algorithm>

#include "runtime/runtime.h"
#include "runtime/units.h"
#include "runtime/window_render.h"

namespace coinline::runtime {

using namespace format;

WindowView::WindowView(Forms& forms, Window& window)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      forms_(forms),
      window_(window) {
    setWindowTitle(QString::fromLatin1(window.caption));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);  // the background never takes the focus from a button by a click

    const double logical = logicalDpiX();
    for (Control& c : window_.controls) {
        if (c.kind != Kind::PushButton) continue;
        auto* button = new QPushButton(QString::fromLatin1(c.button().caption), this);
        button->setGeometry(twipsToPixels(c.button().rect, logical));
        button->setFont(buttonFont(logical));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
        button->installEventFilter(this);
        const int index = c.index;
        connect(button, &QPushButton::clicked, this, [this, index] { forms_.click(window_, index); });
        buttons_[index] = button;
    }

    const QSize size = clientSizePixels(window_, logical);
    setFixedSize(size);
    // The client area opens at its stored screen position where that lies on a screen.
    const QRect stored(QPoint(twipsToPixels(window_.client.left, logical), twipsToPixels(window_.client.top, logical)),
                       size);
    if (QScreen* screen = QGuiApplication::screenAt(stored.topLeft());
        screen && screen->availableGeometry().contains(stored))
        setGeometry(stored);
}

double WindowView::dpi() const { return logicalDpiX() * devicePixelRatioF(); }

QPushButton* WindowView::button(int controlIndex) const {
    auto it = buttons_.find(controlIndex);
    return it == buttons_.end() ? nullptr : it->second;
}

std::vector<bool> WindowView::flags() const {
    std::vector<bool> f;
    f.reserve(window_.controls.size());
    for (const Control& c : window_.controls) f.push_back(c.visible);
    return f;
}

void WindowView::sync() {
    for (auto& [index, button] : buttons_) {
        const bool visible = window_.control(index)->visible;
        if (!visible && button->hasFocus()) setFocus();  // no button holds the focus until Tab is pressed
        button->setVisible(visible);
    }
    if (auto now = flags(); now != drawnFlags_) {
        // Only where a control came or went needs painting again; the first time, everything.
        QRegion changed;
        const double logical = logicalDpiX();
        for (std::size_t i = 0; i < now.size(); ++i)
            if (i >= drawnFlags_.size() || now[i] != drawnFlags_[i])
                changed += controlBounds(window_.controls[i], logical);
        if (drawnFlags_.empty()) changed = rect();
        drawnFlags_ = std::move(now);
        cache_ = QImage();
        update(changed);
    }
    if (window_.shown && !isVisible()) {
        show();
        if (!wasShown_) focusFirstButton();
        wasShown_ = true;
    } else if (!window_.shown && isVisible()) {
        hide();
    }
}

std::vector<QPushButton*> WindowView::visibleButtonsInTabOrder() const {
    std::vector<std::pair<int, QPushButton*>> order;
    for (const auto& [index, button] : buttons_) {
        const Control* c = window_.control(index);
        if (c->visible) order.emplace_back(c->button().tabIndex, button);
    }
    std::ranges::sort(order, {}, &std::pair<int, QPushButton*>::first);
    std::vector<QPushButton*> result;
    for (auto& [tab, button] : order) result.push_back(button);
    return result;
}

void WindowView::focusFirstButton() {
    auto order = visibleButtonsInTabOrder();
    if (!order.empty())
        order.front()->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool WindowView::focusNextPrevChild(bool next) {
    auto order = visibleButtonsInTabOrder();
    if (order.empty()) return true;
    auto it = std::ranges::find(order, focusWidget());
    QPushButton* target;
    if (it == order.end())
        target = next ? order.front() : order.back();
    else if (next)
        target = std::next(it) == order.end() ? order.front() : *std::next(it);
    else
        target = it == order.begin() ? order.back() : *std::prev(it);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    // The style marks the focus only after a focus change by the keyboard; a button that holds the
    // focus is marked however it got it, from the moment its window opens.
    if (event->type() == QEvent::FocusIn) setAttribute(Qt::WA_KeyboardFocusChange);
    // Enter presses the focused button as Space does.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

int WindowView::imageAt(QPoint pos) const {
    const double logical = logicalDpiX();
    // Earlier in stored order is drawn above, so the first visible image under the point takes the click.
    for (const Control& c : window_.controls)
        if (c.kind == Kind::Image && c.visible && twipsToPixels(c.image().rect, logical).contains(pos)) return c.index;
    return 0;
}

void WindowView::mousePressEvent(QMouseEvent* event) {
    pressedImage_ = event->button() == Qt::LeftButton ? imageAt(event->position().toPoint()) : 0;
}

void WindowView::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release on the same image.
    const int pressed = std::exchange(pressedImage_, 0);
    if (event->button() == Qt::LeftButton && pressed && imageAt(event->position().toPoint()) == pressed)
        forms_.click(window_, pressed);
}

void WindowView::closeEvent(QCloseEvent* event) {
    // Closing any window by its title bar ends the program, as End does: otherwise closing the only
    // visible window would leave a process with no window and no way out.
    event->accept();
    forms_.end(0);
}

void WindowView::paintEvent(QPaintEvent*) {
    const double d = dpi();
    if (cache_.isNull() || cacheDpi_ != d) {
        cache_ = renderClientArea(window_, d);
        cache_.setDevicePixelRatio(devicePixelRatioF());
        cacheDpi_ = d;
    }
    QPainter p(this);
    p.drawImage(0, 0, cache_);
}

}  // namespace coinline::runtime
