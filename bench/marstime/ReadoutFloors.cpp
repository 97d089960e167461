// The floors of the Mars Time window's second, for app_bench: a window of its size
// whose 20 readouts change every second, painted by one widget (--lean), or shown by
// 20 plain labels (--labels). Nothing is computed but the texts of the second.
#include <QApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kReadouts = 20;

// The texts of a second: times and figures of the lengths the window shows.
QString ReadoutText(int index, qint64 second)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(second + qint64{index} * 3607, QTimeZone::utc());
    if (index % 4 == 1)
        return QString::number(44227.25 + static_cast<double>(second) / 88775.244 + index, 'f', 5);
    return moment.toString(
        index % 4 == 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("HH:mm:ss"));
}

class LeanReadouts final : public QWidget {
public:
    LeanReadouts()
    {
        for (int i = 0; i < kReadouts; ++i)
            m_texts[static_cast<std::size_t>(i)] = ReadoutText(i, m_second);
    }

    void Tick()
    {
        ++m_second;
        for (int i = 0; i < kReadouts; ++i)
            m_texts[static_cast<std::size_t>(i)] = ReadoutText(i, m_second);
        update(0, 0, width(), kReadouts / 2 * Line());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        for (int i = 0; i < kReadouts; ++i)
            painter.drawText(
                QPoint(20 + i % 2 * 300, (i / 2 + 1) * Line()), m_texts[static_cast<std::size_t>(i)]);
    }

private:
    int Line() const { return fontMetrics().height() + 8; }

    std::array<QString, kReadouts> m_texts;
    qint64 m_second = 1740854220;
};

class PlainLabels final : public QWidget {
public:
    PlainLabels()
    {
        auto* form = new QFormLayout(this);
        for (int i = 0; i < kReadouts; ++i) {
            m_labels[static_cast<std::size_t>(i)] = new QLabel(ReadoutText(i, m_second), this);
            form->addRow(QStringLiteral("Readout %1").arg(i + 1), m_labels[static_cast<std::size_t>(i)]);
        }
    }

    void Tick()
    {
        ++m_second;
        for (int i = 0; i < kReadouts; ++i)
            m_labels[static_cast<std::size_t>(i)]->setText(ReadoutText(i, m_second));
    }

private:
    std::array<QLabel*, kReadouts> m_labels{};
    qint64 m_second = 1740854220;
};

template <class Window> int Run(QApplication& application)
{
    Window window;
    window.setWindowTitle(QStringLiteral("Readout floor"));
    window.resize(681, 607);
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &window, [&window] { window.Tick(); });
    timer.start(1000);
    return application.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    if (argc == 2 && std::strcmp(argv[1], "--lean") == 0)
        return Run<LeanReadouts>(application);
    if (argc == 2 && std::strcmp(argv[1], "--labels") == 0)
        return Run<PlainLabels>(application);
    std::fputs("usage: readout_floor_probe --lean | --labels\n", stderr);
    return 2;
}
