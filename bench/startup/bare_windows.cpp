// The floor of what Qt can do: 31 frameless top-level windows, each with one Japanese label, shown
// at once. The start-up benchmark runs it beside the program.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
