#pragma once

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QVector>

#include <functional>

// The charts' long drawing work, done one step per turn of the GUI thread's
// event loop, in the order posted, so the window keeps drawing and answering
// between the steps: what fell due during a step (a frame, input) runs
// before the next one. A step whose owner is gone is skipped.
class DrawSteps : public QObject
{
public:
    static DrawSteps *instance();

    void post(QObject *owner, std::function<void()> step);
    // Steps that run, in this order, before those already waiting: the parts of the step under way.
    void postNext(QObject *owner, const QVector<std::function<void()>> &parts);
    bool idle() const { return steps.isEmpty(); }

private:
    DrawSteps();
    void schedule();
    void runOne();

    struct Step {
        QPointer<QObject> owner;
        std::function<void()> work;
    };
    QQueue<Step> steps;
    QTimer next;
    bool running = false;
};
