/*
 * Maps a language code to fixed chooser sizes: each call starts from the struct's defaults and a
 * case sets its own values over them, so a field that a case leaves out keeps its default.
 */
#include "FormatChooserLanguage.h"

FormatChooserLanguage FormatChooserLanguage::forLanguage(int code)
{
    FormatChooserLanguage s;
    switch (code) {
    case 0:
        s.showHidePixelSize = 12;
        s.showHideSize = QSize(100, 21);
        s.comboIcon = QPoint(75, 7);
        s.comboTextLeft = 10;
        s.comboTextRight = 89;
        s.losslessCaption = QRect(15, 0, 321, 16);
        s.encodingCaption = QRect(15, 0, 371, 16);
        break;
    case 2:
        s.showHidePixelSize = 10;
        s.showHideSize = QSize(120, 21);
        s.comboIcon = QPoint(80, 7);
        s.comboTextLeft = 5;
        s.comboTextRight = 89;
        s.losslessCaption = QRect(15, 0, 374, 16);
        s.encodingCaption = QRect(15, 0, 412, 16);
        break;
    case 3:
        s.showHidePixelSize = 10;
        s.showHideSize = QSize(144, 21);
        s.comboIcon = QPoint(80, 7);
        // The left edge stays at the default 10, so the text band runs from 10 to 94.
        s.comboTextRight = 94;
        s.losslessCaption = QRect(15, 0, 333, 16);
        s.encodingCaption = QRect(15, 0, 458, 16);
        s.captionPixelSize = 11;
        break;
    case 4:
        s.showHidePixelSize = 10;
        s.showHideSize = QSize(120, 21);
        s.comboIcon = QPoint(80, 7);
        s.comboTextRight = 94;
        s.losslessCaption = QRect(15, 0, 212, 16);
        s.encodingCaption = QRect(15, 0, 452, 16);
        break;
    // Code 1 has no case of its own and lands here with the unknown codes. Both captions stay
    // empty, so a caller must test them before reading.
    default:
        s.showHidePixelSize = 10;
        s.showHideSize = QSize(120, 21);
        s.comboIcon = QPoint(80, 7);
        s.comboTextRight = 94;
        break;
    }
    return s;
}
