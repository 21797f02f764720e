/*
 * Turns fixed relative picture names into resource paths, one getter per picture. The getters all
 * go through path(), which asks QYWProjectPath, and keep nothing: the string is requested anew at
 * each call, and whether the file exists is left to the code that loads it.
 */
#include "QYWSkinImages.h"

#include "QYWProjectPath.h"

QString QYWSkinImages::path(const char* relative)
{
    // The names start with a slash and must stay within Latin-1, since fromLatin1 reads each byte
    // as one character.
    return QYWProjectPath::getResourcePath(QString::fromLatin1(relative));
}

QString QYWSkinImages::editBackground()
{
    return path("/VEditSource/edit_background.png");
}
QString QYWSkinImages::comboArrow()
{
    return path("/VEditSource/cbb_trigonometric.png");
}
QString QYWSkinImages::spinBackground()
{
    return path("/VEditSource/spinBox_bg.png");
}
QString QYWSkinImages::spinUp()
{
    return path("/VEditSource/spinBox_up.png");
}
QString QYWSkinImages::spinDown()
{
    return path("/VEditSource/spinBox_down.png");
}
QString QYWSkinImages::sliderTrack()
{
    return path("/VEditSource/slider_bottom.png");
}
QString QYWSkinImages::sliderFill()
{
    return path("/VEditSource/slider_top.png");
}
QString QYWSkinImages::sliderThumb()
{
    return path("/VEditSource/slider_image.png");
}
QString QYWSkinImages::playTrack()
{
    return path("/VEditSource/slider_play_bottom.png");
}
QString QYWSkinImages::playFill()
{
    return path("/VEditSource/slider_play_top.png");
}
QString QYWSkinImages::checkOn()
{
    return path("/VEditSource/btn_check_on.png");
}
QString QYWSkinImages::checkOff()
{
    return path("/VEditSource/btn_check_off.png");
}
QString QYWSkinImages::radioOn()
{
    return path("/VEditSource/Edit_selections_yes.png");
}
QString QYWSkinImages::radioOff()
{
    return path("/VEditSource/Edit_selections_no.png");
}
