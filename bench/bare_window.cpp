// The reference for the benchmark: a plain Qt window with the same fifteen
// children as the counter (thirteen labels, a button, a timer) whose timer
// writes the time into one label once a second, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Bare Qt window"_s);
    window.resize(304, 154);
    QList<QLabel *> labels;
    for (int row = 0; row < 13; ++row) {
        auto *label = new QLabel(u"label"_s, &window);
        label->setGeometry(10 + (row % 2) * 140, 5 + row * 11, 130, 15);
        labels.append(label);
    }
    auto *button = new QPushButton(u"?"_s, &window);
    button->setGeometry(273, 119, 29, 32);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { labels[0]->setText(QTime::currentTime().toString()); });
    timer.start(1000);
    window.show();
    return application.exec();
}
