// The yardstick for whole-program figures: a minimal Qt Widgets window of the chooser's size that paints
// a plain colour; with an interval it repaints itself on a timer, as a cycling station window does.
//
// usage: bare_window [repaint-interval-ms]

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

class Plain : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(192, 255, 192)); }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Plain window;
    window.setWindowTitle("bare window");
    window.setFixedSize(619, 421);
    window.show();
    QTimer repaint;
    if (argc > 1) {
        QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
        repaint.start(std::atoi(argv[1]));
    }
    return app.exec();
}
