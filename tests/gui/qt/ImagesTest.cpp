// The image table: every picture the shell loads exists, draws at its size, is a real picture,
// and the brighter variants are brighter.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <set>

#include "ImageIds.h"
#include "ImageTable.h"
#include "Language.h"
#include "QtBitmaps.h"

namespace {

struct Size {
    unsigned id;
    int width;
    int height;
};

// Every image the shell uses: icon, banner, logo, window buttons, Connect, navigation, lamps,
// DownLoad.
constexpr Size kShellImages[] = {
    {128, 64, 64},  {133, 850, 120}, {134, 125, 35}, {137, 50, 40}, {138, 50, 40},
    {139, 50, 40},  {141, 50, 40},   {142, 70, 75},  {143, 70, 75}, {144, 70, 75},
    {145, 70, 75},  {146, 70, 75},   {147, 70, 75},  {148, 70, 75}, {149, 70, 75},
    {150, 70, 75},  {151, 70, 75},   {152, 70, 75},  {153, 70, 75}, {154, 70, 75},
    {155, 70, 75},  {156, 70, 75},   {157, 22, 22},  {158, 22, 22}, {159, 22, 22},
    {160, 70, 75},  {167, 220, 365}, {194, 70, 75},  {195, 70, 75},
};

double MeanLightness(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            sum += c.lightnessF() * c.alphaF();
        }
    return sum / (image.width() * image.height());
}

TEST(Images, EveryShellImageDrawsAtItsSizeAsARealPictureWithoutTheKeyColour) {
    for (const Size& expected : kShellImages) {
        SCOPED_TRACE(expected.id);
        const ImageResource* resource = FindImageResource(expected.id);
        ASSERT_NE(resource, nullptr);
        const QImage image = ui::LoadBitmapImage(expected.id).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(expected.width, expected.height));
        std::set<QRgb> colours;
        int visible = 0;
        bool keyColour = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                colours.insert(p);
                visible += qAlpha(p) > 0;
                keyColour = keyColour || p == qRgb(255, 0, 255);
            }
        EXPECT_GE(colours.size(), 3u) << "a blank or flat image";
        EXPECT_GE(visible, 20) << "hardly anything drawn";
        EXPECT_FALSE(keyColour) << "magenta would turn transparent in LoadBmps";
    }
    EXPECT_EQ(FindImageResource(0), nullptr);
    EXPECT_EQ(FindImageResource(140), nullptr);
    EXPECT_TRUE(ui::LoadBitmapImage(140).isNull());
}

TEST(Images, SecondAndFramedVariantsAreBrighterThanTheFirst) {
    struct Set {
        unsigned first, second, framed;
    };
    for (const Set& set : {Set{143, 144, 145}, Set{146, 147, 148}, Set{149, 150, 151},
                           Set{152, 153, 154}, Set{155, 0, 156}, Set{137, 138, 0},
                           Set{139, 141, 0}, Set{194, 195, 0}}) {
        SCOPED_TRACE(set.first);
        const double rest = MeanLightness(ui::LoadBitmapImage(set.first));
        if (set.second != 0) {
            EXPECT_GT(MeanLightness(ui::LoadBitmapImage(set.second)), rest);
        }
        if (set.framed != 0) {
            EXPECT_GT(MeanLightness(ui::LoadBitmapImage(set.framed)), rest);
        }
    }
}

// An image with words is drawn in the run's language, one without is the same shared image.
TEST(Images, WithEnglishSet_AWordedImageIsTheEnglishOneAndAWordlessOneTheShared) {
    struct Case {
        unsigned id;
        const char* chinese;
        const char* english;
    };
    constexpr Case kCases[] = {
        {img::kNavOverview, ":/res/zh/nav-overview.png", ":/res/en/nav-overview.png"},
        {img::kAccelLeft, ":/res/zh/accel-left.png", ":/res/en/accel-left.png"},
        {img::kLampRed, ":/res/lamp-red.png", ":/res/lamp-red.png"},
        {img::kTabStrip, ":/res/tab-strip.png", ":/res/tab-strip.png"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.english);
        const ImageResource* image = FindImageResource(c.id);
        ASSERT_NE(image, nullptr);
        texts::SetLanguage(texts::Language::Chinese);
        const QImage chinese = ui::LoadBitmapImage(c.id);
        EXPECT_EQ(ImagePath(*image), c.chinese);
        texts::SetLanguage(texts::Language::English);
        const QImage english = ui::LoadBitmapImage(c.id);
        texts::SetLanguage(texts::Language::Chinese);
        EXPECT_EQ(ImagePath(*image, texts::Language::English), c.english);
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(c.english)));
        ASSERT_FALSE(english.isNull());
        EXPECT_EQ(english.size(), chinese.size());
        EXPECT_EQ(english == chinese, image->words == Words::None);
    }
}

// The icon offers every rendered size, each a real picture of its size; a size between two is
// the next larger one made smaller, and an id with no image no icon.
TEST(Images, Icon_AtEveryRenderedSizeAndBetween) {
    const QIcon icon = ui::LoadIcon(img::kIcon);
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes.size(), 7);
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), size);
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 3u) << "a blank or flat icon";
    }
    EXPECT_EQ(icon.pixmap(QSize(20, 20)).size(), QSize(20, 20));
    EXPECT_EQ(icon.pixmap(QSize(512, 512)).size(), QSize(256, 256)) << "never made larger";
    EXPECT_TRUE(ui::LoadIcon(140).isNull());
}

TEST(Images, TransparentColour_MakesExactlyThatColourSeeThrough) {
    const QImage banner = ui::LoadBitmapImage(133).convertToFormat(QImage::Format_ARGB32);
    const QRgb corner = banner.pixel(0, 0);
    ASSERT_EQ(qAlpha(corner), 255);
    const ui::Color key = ui::Color(qRed(corner), qGreen(corner), qBlue(corner));
    const QImage keyed = ui::LoadBitmapImage(133, key).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
    EXPECT_EQ(keyed.pixel(425, 119), banner.pixel(425, 119)) << "other colours stay";
}

}  // namespace

namespace {

// The pictures of the calibration and self-test pages: each drawn at its size, mostly opaque
// (they stand on white pages and hold their own background), and each one different.
TEST(Images, CalibrationPicturesAndPanelsDrawAtTheirSizesAndDifferFromEachOther) {
    constexpr Size kPagePictures[] = {
        {178, 220, 365}, {192, 220, 365}, {223, 220, 365}, {207, 549, 289}, {208, 549, 289},
        {209, 549, 289}, {210, 549, 289}, {211, 549, 289}, {212, 549, 289}, {218, 550, 290},
        {227, 550, 290}, {228, 550, 290}, {229, 550, 290},
    };
    std::set<quint64> seen;
    for (const Size& expected : kPagePictures) {
        SCOPED_TRACE(expected.id);
        const QImage image = ui::LoadBitmapImage(expected.id).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(expected.width, expected.height));
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        quint64 sum = 0;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) sum = sum * 31 + image.pixel(x, y);
        EXPECT_TRUE(seen.insert(sum).second) << "the same picture as another id";
    }
}

}  // namespace
