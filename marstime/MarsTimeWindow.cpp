#include "MarsTimeWindow.h"

#include "DayNightMap.h"
#include "LanderTable.h"
#include "MarsTimeAccessible.h"
#include "OrbitView.h"
#include "ReadoutLabel.h"
#include "SunPathView.h"
#include "WindowPlacement.h"
#include "base/FloorDivision.h"
#include "base/Quoting.h"
#include "platform/RuntimeClock.h"
#include "platform/qt/Window.h"
#include "standardtime/DayNight.h"
#include "standardtime/StandardTime.h"
#include "when/When.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace selvane::marstime {

// The window's content, which scrolls where the screen has no room for all of it (a
// small screen, a large scale or text). It asks for the content's room, and at least
// for as much of it as the screen can give.
class ContentArea final : public QScrollArea {
public:
    explicit ContentArea(QWidget* parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }

    void SetRoom(QSize room)
    {
        if (room == m_room)
            return;
        m_room = room;
        updateGeometry();
    }

    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }

    QSize minimumSizeHint() const override
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        const QSize content = widget()->minimumSizeHint();
        if (!m_room.isValid() || (content.width() <= m_room.width() && content.height() <= m_room.height()))
            return content;
        // Scrolled, with room for the bars.
        const int bar = verticalScrollBar()->sizeHint().width();
        return content.boundedTo(m_room).expandedTo(QSize(4 * bar, 4 * bar));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The content's room changed: the window's follows.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    QSize m_room;
};

namespace {

QString SiteName(const standardtime::Site& site)
{
    return QString::fromUtf8(site.name.data(), static_cast<qsizetype>(site.name.size()));
}

// The moment as a WHEN that reads back to it: ISO 8601 in UTC, or Unix seconds where
// the year has no four digits.
QString WhenText(std::int64_t unixMs)
{
    const std::int64_t seconds = base::FloorDiv(unixMs, std::int64_t{1000});
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    if (utc.date().year() < 1000 || utc.date().year() > 9999)
        return QStringLiteral("@%1").arg(seconds);
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

// The moment's field: Enter reads it; Up and Down step an hour, Page Up and Page Down
// a sol, as the buttons beside it do.
class MomentEdit final : public QLineEdit {
public:
    MomentEdit(QWidget* parent, std::function<void(std::int64_t)> step)
        : QLineEdit(parent)
        , m_step(std::move(step))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            switch (event->key()) {
            case Qt::Key_Up:
                m_step(MarsTimeWindow::kHourMs);
                return;
            case Qt::Key_Down:
                m_step(-MarsTimeWindow::kHourMs);
                return;
            case Qt::Key_PageUp:
                m_step(MarsTimeWindow::kSolMs);
                return;
            case Qt::Key_PageDown:
                m_step(-MarsTimeWindow::kSolMs);
                return;
            default:
                break;
            }
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<void(std::int64_t)> m_step;
};

}  // namespace

MarsTimeWindow::MarsTimeWindow(QString settingsPath, const QTimeZone& zone, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_settingsPath(std::move(settingsPath))
    , m_settings(LoadMarsTimeSettings(m_settingsPath, &m_settingsProblem))
    , m_reader(zone)
{
    InstallMarsTimeAccessibility();
    SayOnce(std::exchange(m_settingsProblem, {}));
    setObjectName(QStringLiteral("MarsTimeWindow"));
    setWindowTitle(tr("Mars Time"));
    ScaleIndicators();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_area = new ContentArea(this);
    m_area->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(m_area);
    auto* content = new QWidget(m_area);
    auto* layout = new QVBoxLayout(content);

    BuildMoment(*layout);
    BuildReadouts(*layout);

    m_landersBox = new QGroupBox(tr("Landers"), content);
    auto* landersLayout = new QVBoxLayout(m_landersBox);
    m_landers = new LanderTable(m_landersBox);
    connect(m_landers, &LanderTable::PickedChanged, this, [this](const standardtime::Site* site) {
        m_sunPath->SetSite(site ? std::optional(*site) : std::nullopt);
    });
    landersLayout->addWidget(m_landers);
    layout->addWidget(m_landersBox);

    auto* bottom = new QHBoxLayout;
    // The views of the moment, one at a time in the room of the map, so that the window
    // keeps its size on a small screen; radio buttons choose between them.
    auto* viewsLayout = new QVBoxLayout;
    auto* viewChoice = new QHBoxLayout;
    m_views = new QStackedWidget(content);
    m_map = new DayNightMap(m_views);
    m_views->addWidget(m_map);
    m_orbit = new OrbitView(m_views);
    m_views->addWidget(m_orbit);
    m_sunPath = new SunPathView(m_views);
    m_views->addWidget(m_sunPath);
    const auto viewButton = [this, content, viewChoice](const QString& text, QWidget* view) {
        auto* button = new QRadioButton(text, content);
        button->setChecked(m_views->currentWidget() == view);
        connect(button, &QRadioButton::toggled, this, [this, view](bool on) {
            if (on)
                m_views->setCurrentWidget(view);
        });
        viewChoice->addWidget(button);
        m_viewButtons.push_back(button);
    };
    viewButton(tr("&Day and night"), m_map);
    viewButton(tr("&Orbits"), m_orbit);
    viewButton(tr("&Sun's path"), m_sunPath);
    // The table marks the lander whose Sun the path shows while it is shown.
    connect(m_views, &QStackedWidget::currentChanged, this, [this] {
        m_landers->MarkPicked(m_views->currentWidget() == m_sunPath);
        ShowShownView();
    });
    viewChoice->addStretch(1);
    viewsLayout->addLayout(viewChoice);
    viewsLayout->addWidget(m_views, 1);
    bottom->addLayout(viewsLayout, 1);
    auto* choiceBox = new QGroupBox(tr("Show landers"), content);
    auto* choiceLayout = new QVBoxLayout(choiceBox);
    m_choice = new QListWidget(choiceBox);
    MarkForReading(*m_choice, kLanderChoiceProperty);
    m_choice->setAccessibleName(tr("Landers shown in the table and on the map"));
    for (const standardtime::Site& site : standardtime::Sites()) {
        auto* item = new QListWidgetItem(SiteName(site), m_choice);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(m_settings.landers.contains(SiteName(site)) ? Qt::Checked : Qt::Unchecked);
    }
    // Rows apart, so that their boxes do not stack into a ladder.
    m_choice->setSpacing(1);
    m_choice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    FitChoice();
    choiceLayout->addWidget(m_choice);
    bottom->addWidget(choiceBox);
    layout->addLayout(bottom, 1);
    m_area->setWidget(content);
    connect(m_choice, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Qt's list tells assistive technology of the change as new data, which says
        // nothing of a tick.
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent changed(m_choice, checked);
        changed.setChild(m_choice->row(item));
        QAccessible::updateAccessibility(&changed);
        ChoiceChanged();
    });

    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MarsTimeWindow::Tick);
    connect(&m_frameWait, &QTimer::timeout, this, &MarsTimeWindow::FitRealFrame);
    m_settingsWait.setSingleShot(true);
    m_settingsWait.setInterval(1000);
    connect(&m_settingsWait, &QTimer::timeout, this, &MarsTimeWindow::SaveSettings);

    // Room in the table's columns for every lander from the start, so that ticking one
    // widens nothing.
    std::vector<const standardtime::Site*> every;
    for (const standardtime::Site& site : standardtime::Sites())
        every.push_back(&site);
    m_landers->Reserve(m_reader.At(runtime::CurrentTimeMs(), every).landers);
    // The first values at once, not a second later.
    m_map->SetChosenLanders(ChosenLanders());
    ShowNow();
    UpdateRoom();
    // A saved geometry is anyone's bytes: one no window can have (its right edge left of
    // its left one, or beyond what X11 can show) is not given to Qt at all.
    m_restored = SavedGeometryFits(m_settings.geometry) && restoreGeometry(m_settings.geometry);
    if (!m_restored)
        resize(sizeHint());
}

// The list of landers can still be read here, since child widgets are deleted later, by the
// QWidget destructor.
MarsTimeWindow::~MarsTimeWindow()
{
    // Closing the main window ends this one too, and it is remembered as it stood.
    if (isVisible())
        SaveSettings();
}

void MarsTimeWindow::BuildMoment(QVBoxLayout& layout)
{
    QWidget* content = layout.parentWidget();
    auto* grid = new QGridLayout;
    auto* caption = new QLabel(tr("&Moment:"), content);
    MarkForReading(*caption, kCaptionProperty);
    m_moment = new MomentEdit(content, [this](std::int64_t ms) { Step(ms); });
    m_moment->setAccessibleName(tr("Moment"));
    // The word the field reads, in any language.
    m_moment->setPlaceholderText(QStringLiteral("now"));
    m_moment->setToolTip(tr("A moment as selvane-date --at reads it: 2026-01-09T12:00Z, 2026-01-09 14:30 "
                            "(local time), @1767960000, today or now. Up and Down step an hour, Page Up "
                            "and Page Down a sol."));
    // Room for the longest usual form, a date and time with its offset.
    m_moment->setMinimumWidth(
        m_moment->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00T00:00:00+00:00 ")) + 12);
    caption->setBuddy(m_moment);
    connect(m_moment, &QLineEdit::returnPressed, this, &MarsTimeWindow::EnterMoment);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(m_moment, 0, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, content, buttons](const QString& text, const QString& name, auto action) {
        // Tool buttons, as narrow as their texts, so that the row is no wider than the
        // readouts under it.
        auto* made = new QToolButton(content);
        made->setText(text);
        made->setAccessibleName(name);
        made->setToolTip(name);
        made->setFocusPolicy(Qt::StrongFocus);
        connect(made, &QToolButton::clicked, this, action);
        buttons->addWidget(made);
        m_momentButtons.push_back(made);
    };
    button(tr("− 1 sol"), tr("One sol back"), [this] { Step(-kSolMs); });
    button(tr("− 1 h"), tr("One hour back"), [this] { Step(-kHourMs); });
    button(tr("+ 1 h"), tr("One hour forward"), [this] { Step(kHourMs); });
    button(tr("+ 1 sol"), tr("One sol forward"), [this] { Step(kSolMs); });
    button(tr("&Now"), tr("Now"), [this] { ShowNow(); });
    grid->addLayout(buttons, 0, 2);
    m_momentState = new QLabel(content);
    grid->addWidget(m_momentState, 0, 3);
    grid->setColumnStretch(3, 1);
    m_momentGrid = grid;
    m_problemRoom = new QWidget(content);
    grid->addWidget(m_problemRoom, 1, 1, 1, 3);
    ReserveProblemLine();
    layout.addLayout(grid);
}

void MarsTimeWindow::ReserveProblemLine()
{
    // The room of one line under the field from the start, so that a wrong moment
    // moves nothing and brings no scroll bars. An empty widget holds it: the grid puts
    // its spacing above a row only while the row holds one.
    const QLabel line(QStringLiteral("Xg"), this);
    m_problemRoom->setFixedHeight(line.sizeHint().height());
}

QString MarsTimeWindow::OutsideFittedEra(const QString& moment)
{
    //: %1 is the moment in quotes, as typed or stepped to: '2200-01-01T00:00:00Z'.
    return tr("%1 is outside 1800 to 2199, the years the standard Mars time's equations are fitted to")
        .arg(QString::fromStdString(base::Quoted(moment.toStdString())));
}

void MarsTimeWindow::EnterMoment()
{
    const QByteArray text = m_moment->text().trimmed().toUtf8();
    const std::string_view when(text.constData(), static_cast<std::size_t>(text.size()));
    if (when.empty() || when::NamesNow(when)) {
        ShowNow();
        return;
    }
    const base::Result<std::int64_t> moment
        = when::ParseWhen(when, when::Zoneless::LocalTime, when::Reach::Calendar);
    if (!moment) {
        // The moment shown stays as it was.
        SayMomentProblem(QString::fromStdString(moment.Error()));
        return;
    }
    if (!standardtime::WithinFittedEra(static_cast<double>(*moment))) {
        SayMomentProblem(OutsideFittedEra(m_moment->text().trimmed()));
        return;
    }
    m_chosenMs = *moment * 1000;
    SayMomentProblem({});
    ShowChosenState();
    Refresh();
}

void MarsTimeWindow::Step(std::int64_t ms)
{
    const std::int64_t from
        = m_chosenMs.value_or(base::FloorDiv(runtime::CurrentTimeMs(), std::int64_t{1000}) * 1000);
    const std::int64_t to = from + ms;
    // The calendar's own line where a step would leave it; the moment stays.
    const std::string seconds = std::to_string(base::FloorDiv(to, std::int64_t{1000}));
    if (const auto inside = when::ParseWhen(seconds, when::Zoneless::Utc, when::Reach::Calendar); !inside) {
        SayMomentProblem(QString::fromStdString(inside.Error()));
        return;
    }
    if (!standardtime::WithinFittedEra(static_cast<double>(base::FloorDiv(to, std::int64_t{1000})))) {
        SayMomentProblem(OutsideFittedEra(WhenText(to)));
        return;
    }
    m_chosenMs = to;
    m_moment->setText(WhenText(to));
    SayMomentProblem({});
    ShowChosenState();
    Refresh();
}

void MarsTimeWindow::SayMomentProblem(const QString& problem)
{
    // The line is there only while there is something wrong, so that no empty text
    // waits in the window for a screen reader to stumble on.
    if (problem.isEmpty()) {
        delete std::exchange(m_momentProblem, nullptr);
        m_moment->setAccessibleDescription({});
        return;
    }
    if (!m_momentProblem) {
        m_momentProblem = new QLabel(m_moment->parentWidget());
        m_momentProblem->setTextFormat(Qt::PlainText);
        // One line in the room kept for it, widening nothing: a longer one than the
        // window is wide is cut at its edge, and whole in its tip and its name.
        m_momentProblem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_momentGrid->addWidget(m_momentProblem, 1, 1, 1, 3);
        m_momentProblem->show();
    }
    m_momentProblem->setText(problem);
    m_momentProblem->setToolTip(problem);
    // Read with the field, and heard when it comes.
    m_moment->setAccessibleDescription(problem);
    m_momentProblem->setAccessibleName(problem);
}

void MarsTimeWindow::ShowChosenState()
{
    const bool now = !m_chosenMs;
    setWindowTitle(now ? tr("Mars Time") : tr("Mars Time (not now)"));
    const QString state = now ? tr("Now, by the computer's clock") : tr("Not now: the moment chosen");
    if (state == m_momentState->text())
        return;
    m_momentState->setText(state);
    // A screen reader hears the change of the name.
    m_momentState->setAccessibleName(state);
}

void MarsTimeWindow::BuildReadouts(QVBoxLayout& layout)
{
    auto* top = new QHBoxLayout;
    QWidget* content = layout.parentWidget();
    // The readouts that change seldom: assistive technology hears of each change.
    const std::initializer_list<Readout MarsTimeReadout::*> seldom = {&MarsTimeReadout::marsYear,
        &MarsTimeReadout::ls, &MarsTimeReadout::season, &MarsTimeReadout::selvaneDate};
    const auto group = [this, top, content, seldom](
                           const QString& title, std::initializer_list<Readout MarsTimeReadout::*> readouts) {
        auto* box = new QGroupBox(title, content);
        MarkForReading(*box, kReadoutGroupProperty);
        auto* form = new QFormLayout(box);
        form->setLabelAlignment(Qt::AlignLeft);
        for (Readout MarsTimeReadout::*readout : readouts) {
            const bool rare = std::find(seldom.begin(), seldom.end(), readout) != seldom.end();
            auto* value = new ReadoutLabel(
                box, rare ? ReadoutLabel::Telling::AtEveryChange : ReadoutLabel::Telling::WhileFocused);
            // A caption only to the eye: the readout's name says it already.
            auto* label = new QLabel(box);
            MarkForReading(*label, kCaptionProperty);
            form->addRow(label, value);
            m_fields.push_back({readout, value});
            // The labels are the readouts' own, and fixed.
            label->setText((m_shown.*readout).label);
        }
        top->addWidget(box);
    };
    // The labels come with the readouts.
    m_shown = m_reader.At(runtime::CurrentTimeMs(), {});
    group(tr("Earth"), {&MarsTimeReadout::utc, &MarsTimeReadout::local});
    group(tr("Mars"),
        {&MarsTimeReadout::mtc, &MarsTimeReadout::marsSolDate, &MarsTimeReadout::marsYear,
            &MarsTimeReadout::ls, &MarsTimeReadout::season});
    group(tr("Selvane"),
        {&MarsTimeReadout::selvaneDate, &MarsTimeReadout::selvaneSolDate, &MarsTimeReadout::selvaneTime});
    layout.addLayout(top);
}

// The pointers lead into the storage behind Sites(), which has to outlive them; m_clock also
// recognises a lander by this address.
std::vector<const standardtime::Site*> MarsTimeWindow::ChosenLanders() const
{
    std::vector<const standardtime::Site*> chosen;
    const std::span<const standardtime::Site> sites = standardtime::Sites();
    for (int row = 0; row < m_choice->count() && row < static_cast<int>(sites.size()); ++row) {
        if (m_choice->item(row)->checkState() == Qt::Checked)
            chosen.push_back(&sites[static_cast<std::size_t>(row)]);
    }
    return chosen;
}

void MarsTimeWindow::ShowNow()
{
    m_chosenMs.reset();
    m_moment->clear();
    SayMomentProblem({});
    ShowChosenState();
    Refresh();
}

void MarsTimeWindow::Refresh()
{
    if (m_chosenMs) {
        m_timer.stop();
        ShowMoment(*m_chosenMs);
        return;
    }
    const std::int64_t now = runtime::CurrentTimeMs();
    ShowMoment(now);
    if (isVisible())
        ScheduleTick(now);
}

void MarsTimeWindow::ShowMoment(std::int64_t unixMs)
{
    m_shownMs = unixMs;
    const std::vector<const standardtime::Site*> chosen = ChosenLanders();
    m_shown = m_reader.At(unixMs, chosen);
    for (const Field& field : m_fields) {
        const Readout& readout = m_shown.*field.readout;
        field.value->Show(readout.value, readout.spoken);
    }
    const std::size_t rows = m_landers->Rows().size();
    m_landers->Show(m_shown.landers, m_shown.zone);
    if (m_landers->Rows().size() != rows)
        ChainTabOrder();
    ShowShownView();
}

// Only the view on screen follows the moment; the others catch up when they are chosen.
void MarsTimeWindow::ShowShownView()
{
    QWidget* const shown = m_views->currentWidget();
    if (shown == m_map)
        m_map->SetSubsolarPoint(standardtime::SubsolarPoint(m_reader.Standard()));
    else if (shown == m_orbit)
        m_orbit->SetMoment(m_reader.Standard());
    else if (shown == m_sunPath)
        m_sunPath->SetMoment(m_reader.Standard());
}

void MarsTimeWindow::Tick() { Refresh(); }

void MarsTimeWindow::ScheduleTick(std::int64_t nowMs)
{
    // Just after the next whole second, when every readout changes.
    const auto wait = 1000 - base::FloorMod(nowMs, 1000) + 2;
    m_timer.start(static_cast<int>(wait));
}

void MarsTimeWindow::ChoiceChanged()
{
    const QSize before = Needed();
    m_map->SetChosenLanders(ChosenLanders());
    ShowMoment(m_shownMs);
    Follow(before);
    SaveSettings();
}

QSize MarsTimeWindow::Needed() const
{
    const int width = m_landersBox->width();
    const int height = m_landersBox->hasHeightForWidth() ? m_landersBox->heightForWidth(width)
                                                         : m_landersBox->sizeHint().height();
    return {m_area->widget()->minimumSizeHint().width(), height};
}

void MarsTimeWindow::Follow(QSize before)
{
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // The window's minimum follows the table now, not after the event loop: a smaller
    // table lets the window shrink at once (a larger one makes it grow to the new
    // minimum, which is no measure of what the table gained).
    const QSize start = size();
    layout()->activate();
    const QSize after = Needed();
    const QSize viewport = m_area->viewport()->size();
    const QSize grown(std::max(0, after.width() - viewport.width()), after.height() - before.height());
    if (grown.isNull())
        return;
    const QScreen* shown = screen();
    const QMargins margins = FrameMargins();
    QRect frame = geometry().marginsAdded(margins);
    frame.setSize((start + grown).expandedTo(minimumSize()).grownBy(margins));
    if (shown)
        frame = FitWithin(frame, shown->availableGeometry());
    setGeometry(frame.marginsRemoved(margins));
}

QMargins MarsTimeWindow::FrameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    if (!isVisible() || frame == inside)
        return m_guessedFrame;
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
        frame.bottom() - inside.bottom()};
}

void MarsTimeWindow::UpdateRoom()
{
    if (const QScreen* shown = screen())
        m_area->SetRoom(shown->availableGeometry().size().shrunkBy(FrameMargins()));
}

void MarsTimeWindow::ChainTabOrder()
{
    QWidget* previous = m_fields.back().value;
    for (LanderRow* row : m_landers->Rows()) {
        setTabOrder(previous, row);
        previous = row;
    }
    for (QRadioButton* button : m_viewButtons) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_map);
    setTabOrder(m_map, m_orbit);
    setTabOrder(m_orbit, m_sunPath);
    setTabOrder(m_sunPath, m_choice);
}

void MarsTimeWindow::SaveSettings()
{
    m_settingsWait.stop();
    MarsTimeSettings& settings = m_settings;
    if (isVisible())
        settings.geometry = saveGeometry();
    settings.landers.clear();
    for (const standardtime::Site* site : ChosenLanders())
        settings.landers.append(SiteName(*site));
    QString problem;
    if (!SaveMarsTimeSettings(m_settingsPath, settings, &problem))
        SayOnce(problem);
}

void MarsTimeWindow::SayOnce(const QString& problem)
{
    // A file that cannot be written fails every save the same way: once is enough.
    if (problem.isEmpty() || problem == m_settingsProblem)
        return;
    m_settingsProblem = problem;
    std::fprintf(stderr, "selvane: %s\n", problem.toUtf8().constData());
}

void MarsTimeWindow::PlaceBeside(const QWidget& owner, bool move)
{
    // This window's frame is not known before it is shown; the window manager gives it
    // the same borders and title bar as the owner's.
    const QRect ownerFrame = owner.frameGeometry();
    const QRect ownerInside = owner.geometry();
    const QMargins margins(ownerInside.left() - ownerFrame.left(), ownerInside.top() - ownerFrame.top(),
        ownerFrame.right() - ownerInside.right(), ownerFrame.bottom() - ownerInside.bottom());
    const QScreen* ownerScreen = owner.screen();
    const QRect available = ownerScreen ? ownerScreen->availableGeometry() : ownerFrame;
    m_guessedFrame = margins;
    m_area->SetRoom(available.size().shrunkBy(margins));
    if (!move) {
        resize(size().boundedTo(available.size().shrunkBy(margins)).expandedTo(minimumSizeHint()));
        return;
    }
    m_frameGuessed = true;
    if (!m_restored) {
        setGeometry(FirstPlace(size(), margins, ownerFrame, available));
        return;
    }
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect kept = KeptOnScreen(geometry(), margins, screens, available);
    if (kept != geometry())
        setGeometry(kept);
}

void MarsTimeWindow::FitRealFrame()
{
    // The window manager puts its frame round the window once it is mapped, and it may
    // be larger than the owner's (openbox adds a resize handle below a window that can
    // be resized). Qt learns it from a property of the window's, without an event:
    // it is looked at for a while after the first show, and once it is known the
    // window is moved inside the screen if need be.
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    if (frame == inside && ++m_frameChecks < 40)
        return;
    m_frameWait.stop();
    m_frameGuessed = false;
    UpdateRoom();
    const QScreen* shown = screen();
    if (frame == inside || !shown || shown->availableGeometry().contains(frame))
        return;
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
        frame.right() - inside.right(), frame.bottom() - inside.bottom());
    setGeometry(FitWithin(frame, shown->availableGeometry()).marginsRemoved(margins));
}

void MarsTimeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &MarsTimeWindow::UpdateRoom, Qt::UniqueConnection);
    UpdateRoom();
    if (!std::exchange(m_shownBefore, true)) {
        // The window opens on the list of landers, the one thing in it to change, and
        // not on a readout that ticks; its ring shows from the start, not only once
        // the keyboard has moved the focus.
        setAttribute(Qt::WA_KeyboardFocusChange);
        m_choice->setFocus(Qt::TabFocusReason);
        if (!m_choice->currentIndex().isValid())
            m_choice->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    if (m_frameGuessed && !m_frameWait.isActive()) {
        m_frameChecks = 0;
        m_frameWait.start(50);
    }
    Refresh();
}

void MarsTimeWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void MarsTimeWindow::closeEvent(QCloseEvent* event)
{
    // Must come before the window is hidden, or SaveSettings would skip the geometry.
    SaveSettings();
    QWidget::closeEvent(event);
}

void MarsTimeWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        m_settingsWait.start();
}

void MarsTimeWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        m_settingsWait.start();
}

void MarsTimeWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ScaleIndicators();
        if (m_problemRoom)
            ReserveProblemLine();
    }
}

void MarsTimeWindow::ScaleIndicators()
{
    constexpr double kUsualPoints = 10;
    const double points = font().pointSizeF() > 0 ? font().pointSizeF() : font().pixelSize() * 0.75;
    const double scale = std::max(1.0, points / kUsualPoints);
    if (property(platform::kLayoutScaleProperty).toDouble() == scale)
        return;
    setProperty(platform::kLayoutScaleProperty, scale);
    if (m_choice) {
        m_choice->doItemsLayout();
        FitChoice();
    }
}

void MarsTimeWindow::FitChoice()
{
    m_choice->setMinimumWidth(m_choice->sizeHintForColumn(0) + 2 * m_choice->frameWidth() + 8);
}

void MarsTimeWindow::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        || event->matches(QKeySequence::Close)) {
        // Goes through closeEvent, so these keys save the settings as well.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace selvane::marstime
