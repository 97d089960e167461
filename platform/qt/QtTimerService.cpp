#include "platform/TimerService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <chrono>

namespace {

// The real timers: one precise Qt timer armed for the earliest deadline. When it
// fires, delivery is posted at low priority, so timer messages wait for the input
// and paint events already queued, as window timers do.
class QtTimerService final : public TimerService, public QObject {
public:
    Duration Now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }

protected:
    void Reschedule() override
    {
        if (!QCoreApplication::instance())
            return;
        if (!m_timer) {
            m_timer = new QTimer(this);
            m_timer->setSingleShot(true);
            m_timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_timer, &QTimer::timeout, this, [this] { PostDelivery(); });
        }
        const auto next = NextDeadline();
        if (!next) {
            m_timer->stop();
            return;
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(*next - Now(), Duration{0}));
        m_timer->start(wait);
    }

    bool event(QEvent* event) override
    {
        if (event->type() != kDeliverEvent)
            return QObject::event(event);
        m_posted = false;
        DeliverDue();
        return true;
    }

private:
    static inline const QEvent::Type kDeliverEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

    void PostDelivery()
    {
        if (m_posted)
            return;
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(kDeliverEvent), Qt::LowEventPriority);
    }

    QTimer* m_timer = nullptr;
    bool m_posted = false;
};

}  // namespace

TimerService& QtTimerServiceInstance()
{
    static QtTimerService* service = new QtTimerService;  // lives until the process ends
    return *service;
}
