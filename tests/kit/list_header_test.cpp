// The list control's header row as it is drawn: widths given for the classic system font grow
// with the running font, titles that do not fit end in an ellipsis, and the sort arrow points
// up for an ascending sort. A style beside the real one records what the header asks it to draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QTest>
#include <QTreeView>
#include <map>

#include "kit/font_units.h"
#include "kit/list_view_control.h"

namespace vexora::kit {
namespace {

// Passes everything to the application's style and keeps, per section, the title text and the
// rectangle of the last title and arrow drawn.
class RecordingStyle final : public QProxyStyle {
  public:
    RecordingStyle() : QProxyStyle(QApplication::style()->name()) {}

    struct Drawn {
        QString title;
        QRect titleRect;
        QRect arrowRect;
    };
    mutable std::map<int, Drawn> sections;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_HeaderLabel) {
            const auto* header = static_cast<const QStyleOptionHeader*>(option);
            sections[header->section].title = header->text;
            sections[header->section].titleRect = header->rect;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorHeaderArrow) {
            const auto* header = static_cast<const QStyleOptionHeader*>(option);
            sections[header->section].arrowRect = option->rect;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

class ListHeaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list.ReportView()->header()->setStyle(&style);
        list.resize(480, 200);
    }
    // Paints the header once into an image, recording what it drew.
    QImage PaintHeader() {
        style.sections.clear();
        QHeaderView* header = list.ReportView()->header();
        header->resize(header->sizeHint().expandedTo(QSize(list.width(), 0)));
        return header->grab().toImage();
    }

    RecordingStyle style;
    ListViewControl list{nullptr, LVS_REPORT};
};

TEST_F(ListHeaderTest, TitlesFitTheirColumnsAtEveryFontSize) {
    // "COM port" fits the 80 pixels the program gives its column in the classic font; it fits
    // at any size of the running font, and the width reads back as it was given.
    for (const int points : {7, 9, 12, 18}) {
        SCOPED_TRACE(points);
        ListViewControl sized(nullptr, LVS_REPORT);
        QFont font = sized.font();
        font.setPointSize(points);
        sized.setFont(font);
        ASSERT_EQ(sized.InsertColumn(0, "COM port", LVCFMT_RIGHT, 80), 0);
        EXPECT_EQ(sized.GetColumnWidth(0), 80);
        const int shown = sized.ReportView()->header()->sectionSize(0);
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(QStringLiteral("COM port")), shown - 8);
        EXPECT_LE(shown, 80 * AverageLetterWidth(font) / kClassicFontAverageWidth + 1);
    }
}

TEST_F(ListHeaderTest, ATitleTooWideForItsColumnEndsInAnEllipsis) {
    struct Case {
        const char* title;
        int width;
        bool cut;
    };
    const Case cases[] = {
        {"Nonsense", 40, true},
        {"COM port", 80, false},
        {"Date1", 4, true},
    };
    for (int column = 0; column < 3; ++column) {
        list.InsertColumn(column, cases[column].title, LVCFMT_RIGHT, cases[column].width);
    }
    list.SetSortIndicator(0, true);
    PaintHeader();
    for (int column = 0; column < 3; ++column) {
        const Case& c = cases[column];
        SCOPED_TRACE(c.title);
        ASSERT_EQ(style.sections.count(column), 1u);
        const RecordingStyle::Drawn& drawn = style.sections[column];
        const QString full = QString::fromUtf8(c.title);
        const QFontMetrics metrics(list.ReportView()->header()->font());
        EXPECT_LE(metrics.horizontalAdvance(drawn.title), drawn.titleRect.width());
        if (!c.cut) {
            EXPECT_EQ(drawn.title, full);
            continue;
        }
        // What is shown is the title's beginning, then the ellipsis; never its end.
        ASSERT_TRUE(drawn.title.endsWith(QChar(0x2026)) || drawn.title.isEmpty())
            << drawn.title.toStdString();
        EXPECT_TRUE(full.startsWith(drawn.title.chopped(drawn.title.isEmpty() ? 0 : 1)));
    }
    EXPECT_EQ(style.sections[0].title.left(1), "N") << style.sections[0].title.toStdString();
}

// Rows of dark pixels in `area` of `image`, top to bottom: how many pixels each row has.
std::vector<int> DarkRuns(const QImage& image, const QRect& area) {
    std::vector<int> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int count = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128) ++count;
        }
        if (count > 0) rows.push_back(count);
    }
    return rows;
}

TEST_F(ListHeaderTest, TheArrowPointsUpForAscendingAndDownForDescending) {
    list.InsertColumn(0, "Nonsense", LVCFMT_RIGHT, 120);
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        list.SetSortIndicator(0, ascending);
        const QImage image = PaintHeader();
        const QRect arrow = style.sections[0].arrowRect;
        ASSERT_FALSE(arrow.isEmpty());
        const std::vector<int> rows = DarkRuns(image, arrow);
        ASSERT_GE(rows.size(), 2u);
        // An arrow pointing up is narrow at the top and wide at the bottom.
        if (ascending) {
            EXPECT_LT(rows.front(), rows.back());
        } else {
            EXPECT_GT(rows.front(), rows.back());
        }
    }
}

}  // namespace
}  // namespace vexora::kit
