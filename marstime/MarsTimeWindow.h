#pragma once

#include "MarsTimeReadout.h"
#include "MarsTimeSettings.h"

#include <QTimeZone>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QRadioButton;
class QStackedWidget;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

namespace selvane::marstime {

class ContentArea;
class DayNightMap;
class LanderTable;
class OrbitView;
class ReadoutLabel;
class SunPathView;

// The Mars Time window: the time on Earth, the standard Mars time, Selvane's own
// date, a clock for each chosen lander, the day/night map, the orbits of Earth and
// Mars and the Sun's path at a lander, updated every second of the computer's clock (runtime::CurrentTimeMs),
// or at a moment of the user's choosing, typed as selvane-date's WHEN or stepped to by the hour and the sol.
// The choice of landers, its size and its place are kept in the settings file between runs; the chosen moment
// is not.
class MarsTimeWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MarsTimeWindow(QString settingsPath = DefaultMarsTimeSettingsPath(),
        const QTimeZone& zone = QTimeZone::systemTimeZone(), QWidget* parent = nullptr);
    ~MarsTimeWindow() override;

    // Returns to the computer's clock and shows its moment, as "Now" does.
    void ShowNow();
    // Shows `unixMs`, milliseconds since 1970-01-01 00:00:00 UTC, once.
    void ShowMoment(std::int64_t unixMs);
    void ShowShownView();

    // The moment of the user's choosing, as Unix milliseconds; nothing while the
    // window follows the computer's clock.
    std::optional<std::int64_t> ChosenMoment() const { return m_chosenMs; }
    // Reads the field's text as WHEN, as if Enter were pressed in it.
    void EnterMoment();
    // Steps the shown moment by `ms`; holds at the calendar's ends, saying why.
    void Step(std::int64_t ms);
    // A sol of the standard Mars time, in milliseconds, as the buttons step it.
    static constexpr std::int64_t kSolMs = 88'775'244;
    static constexpr std::int64_t kHourMs = 3'600'000;

    QLineEdit* MomentField() const { return m_moment; }
    // The line under the field that says what is wrong with the last moment given;
    // nothing while there is nothing wrong.
    QLabel* MomentProblem() const { return m_momentProblem; }
    // Says whether the window shows now or another moment.
    QLabel* MomentState() const { return m_momentState; }
    OrbitView* Orbit() const { return m_orbit; }
    // The Sun's path at the lander chosen in the table.
    SunPathView* SunPath() const { return m_sunPath; }
    // The map and the orbits, one shown at a time.
    QStackedWidget* Views() const { return m_views; }

    // The chosen landers, in the order of standardtime::Sites().
    std::vector<const standardtime::Site*> ChosenLanders() const;
    // Saves the choice and, while the window is shown, its size and place; a moved or
    // resized window saves them by itself a moment after it comes to rest.
    void SaveSettings();

    // Before the window is first shown: the first time, beside `owner` (see FirstPlace);
    // restored, where it was left if that is still on a screen. Either way wholly within
    // the available area of a screen, frame included, and no larger than it. Where the
    // program may not place its windows (Wayland), `move` false: only its size is fitted
    // to the owner's screen.
    void PlaceBeside(const QWidget& owner, bool move = true);

    DayNightMap* Map() const { return m_map; }
    LanderTable* Landers() const { return m_landers; }
    QListWidget* LanderChoice() const { return m_choice; }
    const MarsTimeReadout& Shown() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The check boxes grow with the window's text, as the dialogs' indicators do.
    void ScaleIndicators();
    // The list of landers as wide as its widest name and box.
    void FitChoice();
    void BuildReadouts(QVBoxLayout& layout);
    void BuildMoment(QVBoxLayout& layout);
    // Shows the chosen moment, or the clock's and the next tick.
    void Refresh();
    // The moment's field, the title and the state line as the moment stands.
    void ShowChosenState();
    void SayMomentProblem(const QString& problem);
    // Beyond the years the standard Mars time is fitted to, the window would show
    // figures of no meaning (and selvane-date --standard refuses them).
    static QString OutsideFittedEra(const QString& moment);
    void ReserveProblemLine();
    void Tick();
    void ScheduleTick(std::int64_t nowMs);
    void ChoiceChanged();
    void ChainTabOrder();
    // The room the table of landers and the content need at the window's width.
    QSize Needed() const;
    // Grows (or shrinks) the window by what the table gained (or lost), so that the
    // map keeps its size, within the screen.
    void Follow(QSize before);
    // The window's frame as far as it is known: the real one once shown, else a guess.
    QMargins FrameMargins() const;
    // Tells the content how much of the screen the window may take.
    void UpdateRoom();

    QString m_settingsPath;
    QString m_settingsProblem;  // the last said on standard error
    MarsTimeSettings m_settings;
    QTimer m_settingsWait;  // from a move or resize to the save
    void SayOnce(const QString& problem);
    MarsTimeReader m_reader;
    QTimer m_timer;
    MarsTimeReadout m_shown;
    std::int64_t m_shownMs = 0;
    std::optional<std::int64_t> m_chosenMs;
    bool m_restored = false;
    bool m_shownBefore = false;
    // Placed by PlaceBeside on a guess of its frame, until the real frame is known.
    bool m_frameGuessed = false;
    QMargins m_guessedFrame;
    QTimer m_frameWait;
    int m_frameChecks = 0;
    void FitRealFrame();

    struct Field {
        Readout MarsTimeReadout::*readout;
        ReadoutLabel* value;
    };
    std::vector<Field> m_fields;
    ContentArea* m_area = nullptr;
    QGroupBox* m_landersBox = nullptr;
    LanderTable* m_landers = nullptr;
    DayNightMap* m_map = nullptr;
    QStackedWidget* m_views = nullptr;
    std::vector<QRadioButton*> m_viewButtons;
    OrbitView* m_orbit = nullptr;
    SunPathView* m_sunPath = nullptr;
    QListWidget* m_choice = nullptr;
    QLineEdit* m_moment = nullptr;
    QLabel* m_momentProblem = nullptr;
    QGridLayout* m_momentGrid = nullptr;
    QWidget* m_problemRoom = nullptr;
    QLabel* m_momentState = nullptr;
    std::vector<QToolButton*> m_momentButtons;
};

}  // namespace selvane::marstime
