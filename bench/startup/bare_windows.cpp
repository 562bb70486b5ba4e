// The floor of what Qt can do: 31 frameless top-level windows, each with one Japanese label, shown
// at once. The start-up benchmark runs it beside the program. With "--timer MS" it also runs an
// empty timer of that interval: the floor of a program that must wake up that often.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTimer timer;
    if (argc == 3 && std::strcmp(argv[1], "--timer") == 0) {
        QObject::connect(&timer, &QTimer::timeout, [] {});
        timer.start(std::atoi(argv[2]));
    }
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < 31; ++i) {
        auto w = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(w.get());
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addWidget(new QLabel(QString::fromUtf8("平成8年5月3日(金) メモ %1").arg(i + 1)));
        w->move(20 + (i % 6) * 170, 20 + (i / 6) * 90);
        w->show();
        windows.push_back(std::move(w));
    }
    return app.exec();
}
