#include "reports/drawsteps.h"

#include <QTimer>

DrawSteps *DrawSteps::instance()
{
    static DrawSteps object;
    return &object;
}

void DrawSteps::post(QObject *owner, std::function<void()> step)
{
    steps.enqueue({owner, std::move(step)});
    if (!scheduled) {
        scheduled = true;
        QTimer::singleShot(0, this, [this] { runOne(); });
    }
}

void DrawSteps::postNext(QObject *owner, const QVector<std::function<void()>> &parts)
{
    for (int i = parts.size() - 1; i >= 0; --i)
        steps.prepend({owner, parts.at(i)});
    if (!scheduled && !steps.isEmpty()) {
        scheduled = true;
        QTimer::singleShot(0, this, [this] { runOne(); });
    }
}

void DrawSteps::runOne()
{
    scheduled = false;
    if (steps.isEmpty())
        return;
    const Step step = steps.dequeue();
    // The next step is scheduled first: a step may post more.
    if (!steps.isEmpty()) {
        scheduled = true;
        QTimer::singleShot(0, this, [this] { runOne(); });
    }
    if (step.owner)
        step.work();
}
