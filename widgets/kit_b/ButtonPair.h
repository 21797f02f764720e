#pragma once

class QAbstractButton;
class QWidget;

// Two buttons that take turns in one place (Play and Pause, sound off and on, the list shown and hidden,
// Free and Simple Mode): one is shown at a time, and the keyboard focus goes with the place, so that the
// button Space pressed hands the focus to the one that takes its place, marked, and the next Space acts
// again.
class ButtonPair
{
public:
    // shown in the place, hidden out of it; the focus of either lands on shown.
    static void show(QWidget* shown, QWidget* hidden);
    // Presses whichever of the two is shown, as a click on it does (a window's key for the pair).
    static void clickShown(QAbstractButton* first, QAbstractButton* second);
};
