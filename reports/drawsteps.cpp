#include "reports/drawsteps.h"

DrawSteps *DrawSteps::instance()
{
    static DrawSteps object;
    return &object;
}

DrawSteps::DrawSteps()
{
    // A timer, not a posted call: posted calls of one turn of the loop run
    // before its timers, so two steps would come back to back, while the
    // window's next frame (a timer) and input that is due wait behind both.
    next.setSingleShot(true);
    next.setInterval(0);
    connect(&next, &QTimer::timeout, this, [this] { runOne(); });
}

void DrawSteps::post(QObject *owner, std::function<void()> step)
{
    steps.enqueue({owner, std::move(step)});
    schedule();
}

void DrawSteps::postNext(QObject *owner, const QVector<std::function<void()>> &parts)
{
    for (int i = parts.size() - 1; i >= 0; --i)
        steps.prepend({owner, parts.at(i)});
    schedule();
}

void DrawSteps::schedule()
{
    if (!running && !steps.isEmpty() && !next.isActive())
        next.start();
}

void DrawSteps::runOne()
{
    if (steps.isEmpty())
        return;
    const Step step = steps.dequeue();
    running = true;
    if (step.owner)
        step.work();
    running = false;
    // Started once the step is over, so the timers that fell due during it come first.
    schedule();
}
