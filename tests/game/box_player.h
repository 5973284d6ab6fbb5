#pragma once

// The player's hands inside the test process: clicks what the player can see, and answers each modal box
// the click brings as the box comes, the way Qt's own message-box tests do (watch for the active modal
// widget, read it, press its button or type into its field).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QTimer>
#include <QWidget>

namespace pantrino::testing {

// A box as the player saw it when it came up.
struct Box {
    enum class Kind { message, question, input };
    Kind kind = Kind::message;
    std::string title;
    std::string text;                 // the message, the question or the input box's prompt
    std::string filled;               // an input box: the answer it came with
    std::vector<std::string> buttons; // a message box's buttons, in their order
    std::string defaultButton;        // and the one Return presses
    std::string escapeButton;         // and the one Escape presses
};

// What the player does with a box.
struct Reply {
    enum class How { press, key };
    How how = How::press;
    bool yes = true;                   // press: OK, Yes, or the input box's OK; false: No or Cancel
    Qt::Key key = Qt::Key_Return;      // how: key, sent to the widget that has the focus
    std::optional<std::string> typed;  // input boxes: replaces the answer before the box is closed
    std::optional<std::string> button; // press: the button with this caption, instead of yes
    bool keepsFilled = false;          // typed: at the cursor, keeping the answer the box came with

    static Reply ok() { return {}; }
    static Reply no() { return {How::press, false, Qt::Key_Return, {}, {}, false}; }
    static Reply type(std::string text, bool accept = true) {
        return {How::press, accept, Qt::Key_Return, std::move(text), {}, false};
    }
    static Reply choose(std::string caption) {
        return {How::press, true, Qt::Key_Return, {}, std::move(caption), false};
    }
    // Types where the box's cursor is, as a player who does not clear the box first, then presses OK.
    static Reply typeInto(std::string text) {
        return {How::press, true, Qt::Key_Return, std::move(text), {}, true};
    }
    static Reply keys(Qt::Key key, std::optional<std::string> typed = {}) {
        return {How::key, true, key, std::move(typed), {}, false};
    }
};

class BoxPlayer {
  public:
    using Answerer = std::function<Reply(const Box&)>;

    BoxPlayer();

    // Clicks the middle of a control, which must be what the player sees there: shown, inside its window's
    // client area and not covered. Each box that comes until the click's handler returns is recorded and
    // answered; boxes are answered with OK (or Yes) unless told otherwise.
    std::vector<Box> press(QWidget* control, Answerer answer = {});
    // A click at a point of a window's client area, on whatever the player sees there.
    std::vector<Box> clickAt(QWidget* window, QPoint at, Answerer answer = {});

    // The messages among boxes.
    static std::vector<std::string> texts(const std::vector<Box>& boxes);
    // Does what the player does outside the window's client area (its frame's close), answering the boxes
    // it brings as press does.
    std::vector<Box> during(const std::function<void()>& act, Answerer answer = {});
    // Why the player could not click this control here, or empty when they can.
    static std::string whyNotClickable(QWidget* control);

  private:
    std::vector<Box> run(QWidget* target, QPoint at, Answerer answer);
    void poll();

    QTimer watch_;
    Answerer answer_;
    std::vector<Box>* seen_ = nullptr;
};

// Lets the event loop run until the condition holds or the time is up; returns the condition.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

} // namespace pantrino::testing
