// The icons and toolbar images as Qt pictures: the sizes each icon offers, the cut of the strip
// into button images, and nothing for numbers and indexes that have no picture.
#include "kit/resources/artwork_pixmaps.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "demo_data/artwork.h"
#include "program_resources/program_modules.h"

namespace vexora::kit {
namespace {

TEST(ArtworkPixmapsTest, IconsOfferBothSizes) {
    struct Case {
        int32_t iconId;
        bool exists;
    };
    const Case cases[] = {{128, true}, {129, true}, {127, false}, {130, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("icon " + std::to_string(c.iconId));
        const QIcon icon = ResourceIcon(ModuleOf(DemoProgram::DocView), c.iconId);
        EXPECT_EQ(icon.isNull(), !c.exists);
        if (!c.exists) continue;
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_EQ(sizes.size(), 2);
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        // Asking for the small size must give the small picture, not the large one scaled.
        const QImage small = icon.pixmap(QSize(16, 16)).toImage();
        const QImage drawn = XpmPixmap(c.iconId == 128 ? ProgramIcon(IconSize::Small)
                                                       : DocumentIcon(IconSize::Small))
                                 .toImage();
        EXPECT_EQ(small.convertToFormat(QImage::Format_ARGB32),
                  drawn.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(ArtworkPixmapsTest, ProgramAndDocumentIconsDiffer) {
    EXPECT_NE(ResourceIcon(ModuleOf(DemoProgram::DocView), 128).pixmap(QSize(32, 32)).toImage(),
              ResourceIcon(ModuleOf(DemoProgram::DocView), 129).pixmap(QSize(32, 32)).toImage());
}

TEST(ArtworkPixmapsTest, StripCutIntoButtonImages) {
    QImage previous;
    for (int32_t index = 0; index < 8; ++index) {
        SCOPED_TRACE("button image " + std::to_string(index));
        const QPixmap pixmap = ToolbarButtonPixmap(MainToolbar(), index);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(16, 15));
        // A cut at the wrong offset repeats or straddles images; neighbours must differ.
        const QImage image = pixmap.toImage();
        if (!previous.isNull()) {
            EXPECT_NE(image, previous);
        }
        previous = image;
    }
    // The last image ends at the strip's right edge.
    const QImage strip = XpmPixmap(ToolbarStrip()).toImage();
    EXPECT_EQ(strip.size(), QSize(128, 15));
    EXPECT_EQ(ToolbarButtonPixmap(MainToolbar(), 7).toImage(), strip.copy(112, 0, 16, 15));
}

TEST(ArtworkPixmapsTest, NoImageOutsideTheStrip) {
    for (int32_t index : {-1, 8, 100}) {
        SCOPED_TRACE("index " + std::to_string(index));
        EXPECT_TRUE(ToolbarButtonPixmap(MainToolbar(), index).isNull());
    }
}

}  // namespace
}  // namespace vexora::kit
