#pragma once

#include <QImage>

class SkinRegistry;

// The pictures of the web page dialog's local page (AppAd/index.html), drawn like the rest of the skin
// so the page needs nothing from elsewhere. The page gives each its logical size.
class AdPageSkin
{
public:
    static void registerImages(SkinRegistry& registry);

    // 112 x 112 logical: a film strip cut in two over a time line with its cut marks.
    static QImage hero();
    // 16 x 16 logical feature marks: a cut range, two joined pieces, an edit slider.
    static QImage cutMark();
    static QImage joinMark();
    static QImage editMark();
};
