#pragma once

#include "FormatWidget.h"
#include "QVideoSettingXml.h"

// The format chooser (one per process) as the tests and screenshots open it, in the language installed:
// General Video picked in both modes (4000, and 3000 in High-Speed mode), High-Speed mode on or off, the
// advanced list shown or not. Not shown yet: the caller places and shows it. Header only, for the
// programs that link the formats library.
inline FormatWidget* setUpFormatChooser(bool highSpeed, bool advancedShown)
{
    FormatWidget* chooser = FormatWidget::getFormatWidget(nullptr);
    chooser->retranslateUi();
    // Setting an item changes one that exists only: a first read writes it with its default.
    QVideoSettingXml::GetItemValue("LOSSLESS_ITEM", "Lossless_convert", "N");
    QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", highSpeed ? "Y" : "N");
    QVideoSettingXml::GetItemValue("Lossless_H", "Lossless_H_value", "N");
    QVideoSettingXml::SetItemValue("Lossless_H", "Lossless_H_value", advancedShown ? "Y" : "N");
    chooser->setFormatId("General Video", "4000", true);
    chooser->setFormatIdLossLess("General Video", "3000", true);
    chooser->setDefaultSet();
    if (highSpeed)
        chooser->InitLossless();
    else
        chooser->InitCustomizeFormat();
    return chooser;
}
