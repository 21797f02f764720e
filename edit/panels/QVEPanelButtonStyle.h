#pragma once

class QYWBaseButton;
class QYWButtonExtend;

// The edit window's push-button look for the panels' own buttons: the light nine-grid button skin, dark
// text in every state, Tahoma 12 px; the swatch variant adds a colour swatch at the left.
class QVEPanelButtonStyle
{
public:
    // Skin "/VEditSource/btn_common.png" stretched as a nine-grid, text rgb(51,51,51), the given size.
    // A null button is ignored; a missing skin leaves the button unskinned with the rest applied.
    static void SetYWButton(QYWBaseButton* button, int width, int height);
    // SetYWButton, then the swatch (5,3)-(20,18) and the text rectangle (26,0)-(68,21).
    static void SetYWButtonEx(QYWButtonExtend* button, int width, int height);
};
