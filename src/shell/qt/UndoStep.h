#pragma once
// One step of Edit > Undo and Redo. What the step changes is described in plain C++ (a
// TableChange, a ProjectState); the step only carries it and calls back to apply it. The
// change has already happened when the step is pushed, so the stack's first redo does
// nothing.

#include <QUndoCommand>

#include <functional>

namespace vintrel {

class UndoStep : public QUndoCommand {
public:
    // apply(true) redoes the change, apply(false) undoes it.
    UndoStep(const QString& text, std::function<void(bool forward)> apply)
        : QUndoCommand(text), apply_(std::move(apply)) {}

    void undo() override { apply_(false); }
    void redo() override {
        if (done_) {
            done_ = false;
            return;
        }
        apply_(true);
    }

private:
    std::function<void(bool forward)> apply_;
    bool done_ = true;
};

}  // namespace vintrel
