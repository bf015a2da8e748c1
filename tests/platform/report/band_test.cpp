#include <gmock/gmock.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <algorithm>
#include <optional>
#include <random>

#include "platform/report/measuring.h"
#include "platform/report/painting.h"
#include "platform/report/report.h"
#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/ui/fonts.h"

namespace report {
namespace {

using testing::ElementsAre;

Text set(const Rect& place, const QString& text, const TextStyle& style = {}) {
    Band band{0, gothic(12)};
    band.text(place, text, style);
    return std::get<Text>(band.items().at(0));
}

QStringList lines_of(const Text& text) {
    QStringList lines;
    for (const Text::Line& line : text.lines) lines << line.text;
    return lines;
}

QImage painted(const Band& band, double scale = 1) {
    return page_image({.pages = {{band.items()}}}, 0, scale);
}

/// The rectangle around all that is not white, in pixels of the form.
QRectF ink_of(const Band& band, double scale) {
    const QImage image = painted(band, scale);
    QRect ink;
    for (int y = 0; y < 100 * scale; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 200) ink |= QRect{x, y, 1, 1};
        }
    }
    return QTransform::fromScale(1 / scale, 1 / scale).mapRect(QRectF{ink});
}

TEST(Typesetting, FixedPitchIsExactAtEverySize) {
    for (const Font& font : {gothic(12), mincho(10), mincho(7), bold(gothic(11))}) {
        EXPECT_DOUBLE_EQ(text_width("工事１２", font), 4 * font.height());
        EXPECT_DOUBLE_EQ(text_width("1,iWｱｲ  ", font), 4 * font.height());
    }
    EXPECT_LT(text_width("iiii", p_gothic(12)), text_width("WWWW", p_gothic(12)));
}

/// The glyphs of a line shaped as a whole, with the baseline at y = 0; none where a glyph comes from another font.
std::optional<QGlyphRun> shaped_glyphs(const QString& line, const QString& family) {
    QTextLayout layout{line, master_font(family)};
    layout.beginLayout();
    const QTextLine laid = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 ||
        runs.front().rawFont().familyName() != QRawFont::fromFont(master_font(family)).familyName()) {
        return std::nullopt;
    }
    QGlyphRun run = runs.front();
    QList<QPointF> positions = run.positions();
    for (QPointF& position : positions) position.ry() -= laid.ascent();
    run.setPositions(positions);
    return run;
}

// A line is measured by adding up its characters where the fonts join none of them, and painted from their glyphs:
// every character of the code page, in lines of its neighbours in code order and in another order, measures exactly
// as the whole line shaped at once, and is painted with the same glyphs in the same places; and so do lines with
// marks that the fonts join to the character before them, which are shaped as they are painted.
TEST(Typesetting, ALineIsAsWideAsItShapes) {
    QString all;
    for (int lead = 0x81; lead <= 0xfc; ++lead) {
        for (int trail = 0x40; trail <= 0xfc; ++trail) {
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const QString character = text::decode(QByteArrayView{bytes, 2});
            if (character.size() == 1 && character != u"\ufffd" && text::is_encodable(character)) all += character;
        }
    }
    for (int byte = 0x20; byte < 0x7f; ++byte) all += QChar{byte};
    for (int byte = 0xa1; byte <= 0xdf; ++byte) all += text::decode(QByteArray(1, static_cast<char>(byte)));
    ASSERT_GT(all.size(), 7000);
    QString shuffled = all;
    std::mt19937 order{932};
    std::ranges::shuffle(shuffled, order);

    // The fonts lack the user-defined characters, which come from another font and so are shaped as they are painted.
    QString own = shuffled;
    own.removeIf([](QChar character) { return character.category() == QChar::Other_PrivateUse; });

    QStringList lines{"fi ffl ffi", "か\u3099き\u309aカ\u3099", "\u02e5\u02e9\u02e5", "a\u0300e\u0301", "㊙ 秘"};
    for (const QString& text : {all, shuffled, own}) {
        for (qsizetype at = 0; at < text.size(); at += 24) lines << text.mid(at, 24);
    }
    int painted_from_glyphs = 0;
    for (const QString& family : {ui::gothic, ui::p_gothic, ui::mincho, ui::p_mincho}) {
        const QFontMetricsF shaped{master_font(family)};
        for (const QString& line : lines) {
            const QString characters = without_secret_marks(line);
            ASSERT_EQ(master_width(line, {family, 12}), shaped.horizontalAdvance(characters))
                << family.toStdString() << " " << line.toStdString();
            const std::optional<QGlyphRun> glyphs = master_glyphs(characters, {family, 12});
            const std::optional<QGlyphRun> whole = shaped_glyphs(characters, family);
            if (!glyphs) continue;
            ASSERT_TRUE(whole) << family.toStdString() << " " << line.toStdString();
            ASSERT_EQ(glyphs->glyphIndexes(), whole->glyphIndexes())
                << family.toStdString() << " " << line.toStdString();
            ASSERT_EQ(glyphs->positions(), whole->positions()) << family.toStdString() << " " << line.toStdString();
            ++painted_from_glyphs;
        }
    }
    EXPECT_GE(painted_from_glyphs, 4 * (own.size() / 24 - 1));  // at least the lines without them, but for "∑"
    EXPECT_FALSE(master_glyphs("か\u3099", gothic(12)));
}

// Texts are measured once and remembered: what is remembered must be told apart by family and by width.
TEST(Typesetting, ARememberedMeasureIsOnlyOfItsFamilyAndWidth) {
    const QString text = "iiii工事";
    for (int round = 0; round < 2; ++round) {
        EXPECT_DOUBLE_EQ(text_width(text, gothic(12)), 4 * gothic(12).height());
        EXPECT_LT(text_width(text, p_gothic(12)), text_width(text, gothic(12)));
        EXPECT_DOUBLE_EQ(text_width(text, p_gothic(6)) * 2, text_width(text, p_gothic(12)));
        EXPECT_THAT(wrapped_lines("工期内に完成し", gothic(12), 64), ElementsAre("工期内に", "完成し"));
        EXPECT_THAT(wrapped_lines("工期内に完成し", gothic(12), 48), ElementsAre("工期内", "に完成", "し"));
        EXPECT_THAT(wrapped_lines("工期内に完成し", gothic(6), 56), ElementsAre("工期内に完成し"));
    }
}

// A text is set for its place's size, font and style, kept when it is asked for again, and moved where it is wanted
// from then on: a setting must be told apart by everything that moves its lines, and take its colours from where it
// is used. The first round sets each text, the second keeps it, the third uses what was kept.
TEST(Typesetting, ARememberedSettingIsOnlyOfItsSizeFontAndStyle) {
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(set({0, 0, 60}, "山田工務店").text, "山田工");
        EXPECT_EQ(set({30, 7, 80}, "山田工務店").text, "山田工務店");
        EXPECT_EQ(set({30, 7, 80}, "山田工務店").box, QRectF(30, 7, 80, 16));
        EXPECT_EQ(set({30, 7, 80}, "山田工務店", {.font = gothic(6)}).lines.at(0).ink.width(), 40);
        EXPECT_EQ(set({200, 9}, "請求書", {.align = Align::right}).box, QRectF(152, 9, 48, 16));
        EXPECT_EQ(set({0, 0, 60}, "山田工務店", {.shrink = true}).text, "山田工務店");
        EXPECT_THAT(lines_of(set({0, 0, 64}, "工期内に完成し", {.wrap = true})), ElementsAre("工期内に", "完成し"));
        const Text red = set({0, 0, 80}, "山田工務店", {.color = Qt::red, .fill = Qt::yellow, .underline = true});
        EXPECT_EQ(red.color, QColor{Qt::red});
        EXPECT_EQ(red.fill, QColor{Qt::yellow});
        EXPECT_TRUE(red.underline);
        EXPECT_EQ(set({0, 0, 80}, "山田工務店").color, QColor{Qt::black});
    }
}

TEST(Typesetting, WithoutAWidthThePointIsTheAlignedEdge) {
    EXPECT_EQ(set({100, 5}, "請求書").box, QRectF(100, 5, 48, 16));
    EXPECT_EQ(set({100, 5}, "請求書", {.align = Align::centre}).box, QRectF(76, 5, 48, 16));
    EXPECT_EQ(set({100, 5}, "請求書", {.align = Align::right}).box, QRectF(52, 5, 48, 16));
    EXPECT_EQ(set({0, 0, 100, 40}, "請求書", {.align = Align::right, .valign = VAlign::bottom}).lines.at(0).ink,
              QRectF(52, 24, 48, 16));
}

TEST(Typesetting, CutsAfterTheLastWholeCharacterOrLine) {
    const Text name = set({0, 0, 60}, "山田工務店");
    EXPECT_EQ(name.text, "山田工");
    EXPECT_TRUE(name.cut);
    EXPECT_EQ(set({0, 0, 60, 40}, "一\r\n二\r\n三").text, "一\n二");
    EXPECT_FALSE(set({0, 0, 80, 10}, "山田工務店　　\n").cut);
}

TEST(Typesetting, FiguresShrinkInsteadOfLosingDigits) {
    for (const Text& text : {set({0, 0, 44}, "123,456,789"), set({0, 0, 44}, "計 1,234円!", {.align = Align::right}),
                             set({0, 0, 44}, "山田工務店 ", {.shrink = true})}) {
        EXPECT_FALSE(text.cut) << text.text.toStdString();
        EXPECT_DOUBLE_EQ(text.font.points, 6);
    }
    EXPECT_EQ(set({0, 0, 44}, "123").font.points, 12);

    // What reads as a figure, and what does not: a line break may end a figure, but no other character than its own.
    const std::pair<QString, bool> texts[] = {
        {"△1,234,567円", true},   {"¥1,234,567\n", true}, {"2026年12月29日", true},  {"\\1,234,567", true},
        {"1,234,567\n\n", false}, {"1,234,567 a", false}, {"１２３，４５６", false}, {"12:34:56\n78:90:12", false},
    };
    for (const auto& [text, figure] : texts) {
        const Text set_text = set({0, 0, 44}, text);
        EXPECT_EQ(set_text.cut, !figure) << text.toStdString();
        EXPECT_EQ(set_text.font.points < 12, figure) << text.toStdString();
    }
}

TEST(Typesetting, WrapsWithoutStartingALineWithPunctuation) {
    EXPECT_THAT(lines_of(set({0, 0, 64}, "工期内に完成し、引渡す", {.wrap = true})),
                ElementsAre("工期内に", "完成し、", "引渡す"));
    EXPECT_THAT(lines_of(set({0, 0, 64}, "完成する。\n\n以上", {.wrap = true})),
                ElementsAre("完成す", "る。", "", "以上"));

    const Text squeezed = set({0, 0, 64, 32}, "工期内に完成し、引渡す", {.wrap = true, .shrink = true});
    EXPECT_FALSE(squeezed.cut);
    EXPECT_LE(squeezed.lines.back().ink.bottom(), 32);
}

TEST(Typesetting, VerticalTextHasOneCharacterALine) {
    const Text text = set({0, 0}, "厳重\n注意", {.vertical = true});
    EXPECT_THAT(lines_of(text), ElementsAre("厳", "重", "", "注", "意"));
    EXPECT_EQ(text.box.size(), QSizeF(16, 80));
}

TEST(Painting, TextEndsWhereItWasMeasuredAtAnyResolution) {
    for (const Font& font : {mincho(10), bold(mincho(10))}) {
        Band band{0, font};
        band.text({10, 20}, QString{"0"}.repeated(88) + "■");
        for (const double scale : {1.0, 2.7}) {
            const QRectF ink = ink_of(band, scale);
            EXPECT_NEAR(ink.right(), 10 + 600, 2);
            EXPECT_NEAR(ink.center().y(), 20 + font.height() / 2, 1);
        }
    }
}

TEST(Painting, ALaterBoxCoversTextUnlessTransparent) {
    Band band;
    band.text({10, 10}, "残額");
    band.box({0, 0, 100, 40}, {.fill = Qt::transparent, .pen = no_pen});
    EXPECT_EQ(Page{band.items()}.text_at(15, 15), "残額");
    EXPECT_FALSE(ink_of(band, 1).isEmpty());

    band.box({0, 0, 100, 40}, {.pen = no_pen});
    EXPECT_THAT(Page{band.items()}.texts(), ElementsAre());
    EXPECT_TRUE(ink_of(band, 1).isEmpty());
}

// A text's ground is painted where it has one, over what lies below, and is left as it was where it is clear.
TEST(Painting, ATextPaintsItsGroundOnlyWhereItHasOne) {
    Band band;
    band.box({0, 0, 200, 40}, {.fill = Qt::black, .pen = no_pen});
    band.text({10, 10, 60}, "残額", {.fill = shade});
    band.text({110, 10, 60}, "残額", {.color = Qt::white});
    const QImage image = painted(band);
    EXPECT_EQ(image.pixelColor(66, 12), shade);
    EXPECT_EQ(image.pixelColor(166, 12), QColor{Qt::black});
}

TEST(Painting, BoxesThatOverlapByOnePixelShareALine) {
    Band band;
    band.box({2, 0, 31, 34});
    band.box({32, 0, 50, 34});
    band.box({50, 0, -20, 34});
    const QImage image = painted(band);
    std::vector<int> black;
    for (int x = 0; x < 100; ++x) {
        if (image.pixelColor(x, 10) != Qt::white) black.push_back(x);
    }
    EXPECT_THAT(black, ElementsAre(2, 32, 81));
}

TEST(Painting, APictureKeepsItsProportionsAtTheTopLeft) {
    QImage photo{300, 600, QImage::Format_RGB32};
    photo.fill(Qt::blue);
    QBuffer file;
    photo.save(&file, "JPG");

    Band band;
    band.picture({10, 10, 120, 80}, file.data());
    band.picture({200, 10, 120, 80}, {});
    EXPECT_EQ(ink_of(band, 1), QRectF(10, 10, 40, 80));
    EXPECT_THROW(band.picture({0, 0, 120, 80}, "no photo"), Failure);
}

// A paper of hundreds of photos holds none of them: each is read from its file when its page is painted.
TEST(Painting, APictureFromAFileIsReadWhenPaintedAndPaintsAsItsBytesDo) {
    QImage photo{300, 600, QImage::Format_RGB32};
    photo.fill(Qt::blue);
    QBuffer bytes;
    photo.save(&bytes, "JPG");
    const QTemporaryDir folder;
    const QString path = folder.filePath("photo.jpg"), empty = folder.filePath("empty.jpg");
    sys::write_bytes(path, bytes.data());
    sys::write_bytes(empty, {});

    Band from_bytes, from_file;
    from_bytes.picture({10, 10, 120, 80}, bytes.data());
    for (const QString& nothing : {empty, folder.filePath("missing.jpg")})
        from_file.picture_file({0, 0, 9, 9}, nothing);
    from_file.picture_file({10, 10, 120, 80}, path);
    ASSERT_EQ(from_file.items().size(), 1);
    const auto& picture = std::get<Picture>(from_file.items().at(0));
    EXPECT_TRUE(picture.file.isEmpty());
    EXPECT_EQ(picture.box, std::get<Picture>(from_bytes.items().at(0)).box);
    EXPECT_EQ(painted(from_file, 2), painted(from_bytes, 2));

    sys::write_bytes(path, "no photo");
    EXPECT_THROW(painted(from_file), Failure) << "the file changed after the paper was made";
}

}  // namespace
}  // namespace report
