// The floor of the whole-process benchmark: a plain Qt dialog with the main window's
// size, widgets, font and style, its kind of window and a window icon of the same six
// sizes, and a one-second timer that refreshes the Mars Sol Date field and the seconds
// digits, but no calendar, no resources and no framework.
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <array>

namespace {

// Two pixels per dialog unit, as the program lays out its template.
QRect Units(int x, int y, int w, int h) { return QRect(2 * x, 2 * y, 2 * w, 2 * h); }

QPixmap Filled(int width, int height, QColor colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

class BareDialog final : public QDialog {
public:
    BareDialog()
    {
        setWindowTitle(QStringLiteral("Selvane floor"));
        // An application's own top-level window, as the program's main window is.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        QFont font;
        font.setFamilies(
            {QStringLiteral("Arial Unicode MS"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        font.setPixelSize(13);
        setFont(font);
        setFixedSize(378, 312);

        // The window manager is given every size the program installs.
        QIcon icon;
        for (int size : {16, 32, 48, 64, 128, 256})
            icon.addPixmap(Filled(size, size, QColor(0, 0, 160, 192)));  // with alpha, as icons have
        setWindowIcon(icon);

        for (int d = 0; d < 10; ++d)
            m_digitPictures[d] = Filled(46, 68, QColor(128 + 12 * d, 0, 0));

        auto* extendedDay = new QRadioButton(QStringLiteral("Sol = 24:39:35.244"), this);
        extendedDay->setGeometry(Units(24, 114, 71, 10));
        extendedDay->setChecked(true);
        auto* twentyHours = new QRadioButton(QStringLiteral("Sol = 20 hours of 74 min."), this);
        twentyHours->setGeometry(Units(24, 126, 90, 10));
        auto* slowSecond = new QRadioButton(QStringLiteral("Slow Martian second"), this);
        slowSecond->setGeometry(Units(24, 138, 77, 10));
        auto* back = new QPushButton(QStringLiteral("Back to Earth"), this);
        back->setGeometry(Units(128, 137, 50, 12));
        back->setDefault(true);
        connect(back, &QPushButton::clicked, this, &QDialog::accept);

        const std::array<int, 6> digitX{10, 33, 71, 94, 132, 155};
        for (int k = 0; k < 6; ++k) {
            m_digits[k] = new QLabel(this);
            m_digits[k]->setPixmap(m_digitPictures[8]);
            m_digits[k]->setGeometry(Units(digitX[k], 79, 23, 34));
        }
        const QPixmap colon = Filled(30, 68, QColor(160, 0, 0));
        for (int x : {56, 117}) {
            auto* picture = new QLabel(this);
            picture->setPixmap(colon);
            picture->setGeometry(Units(x, 79, 15, 34));
        }
        auto* banner = new QLabel(this);
        banner->setPixmap(Filled(320, 60, QColor(96, 0, 0)));
        banner->setGeometry(Units(15, 5, 160, 30));

        struct Label {
            const char* text;
            QRect rect;
        };
        for (const Label& label : {Label{"Sol", Units(10, 51, 11, 8)}, Label{"Month", Units(34, 51, 21, 8)},
                 Label{"Year", Units(98, 51, 16, 8)}, Label{"Weeksol", Units(130, 51, 29, 8)},
                 Label{"Mars Sol Date:", Units(10, 39, 49, 8)}}) {
            auto* widget = new QLabel(QString::fromLatin1(label.text), this);
            widget->setGeometry(label.rect);
        }
        struct Field {
            const char* text;
            QRect rect;
            bool right;
            bool frame;
        };
        for (const Field& field : {Field{"44", Units(10, 61, 18, 14), true, true},
                 Field{"Secundus", Units(34, 61, 58, 14), false, true},
                 Field{"67", Units(98, 61, 26, 14), true, true},
                 Field{"Phobosol", Units(130, 61, 48, 14), false, true},
                 Field{" 44227.250", Units(64, 39, 114, 12), false, false}}) {
            auto* edit = new QLineEdit(QString::fromLatin1(field.text), this);
            edit->setGeometry(field.rect);
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
            edit->setFrame(field.frame);
            edit->setAlignment((field.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (!field.frame)
                m_marsSolDate = edit;
        }

        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
        m_timer.start(1000);
    }

private:
    // What a refresh of the clock row costs at least: new text, new seconds pictures.
    void Tick()
    {
        ++m_seconds;
        m_marsSolDate->setText(QString::asprintf("%10.3f", 44227.25 + m_seconds / 88775.244));
        m_digits[5]->setPixmap(m_digitPictures[m_seconds % 10]);
        if (m_seconds % 10 == 0)
            m_digits[4]->setPixmap(m_digitPictures[m_seconds / 10 % 6]);
    }

    std::array<QPixmap, 10> m_digitPictures;
    std::array<QLabel*, 6> m_digits{};
    QLineEdit* m_marsSolDate = nullptr;
    QTimer m_timer;
    int m_seconds = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    BareDialog dialog;
    // Centred on the screen, as the program places its window.
    const QRect area = dialog.screen()->availableGeometry();
    dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    dialog.show();
    return dialog.exec();
}
