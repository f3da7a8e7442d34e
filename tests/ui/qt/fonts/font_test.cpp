/*
 * Checks that a Font made from a QFont equals it in family, size and style, and that deleting it
 * through a Font pointer runs the derived destructor.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/ui/qt/fonts/font.h"

#include <gtest/gtest.h>

#include <memory>

using kvo::ui::qt::Font;

namespace {

// Counts its destructions, so that deletion through a Font pointer shows.
class CountedFont : public Font
{
public:
    CountedFont(const QFont& font, int& destroyed) : Font(font), m_destroyed(destroyed) {}
    ~CountedFont() override { ++m_destroyed; }

private:
    // Refers to the caller's counter, which must outlive the font because the destructor writes to
    // it.
    int& m_destroyed;
};

} // namespace

TEST(Font, CopiesTheFontAndIsDeletedThroughItsBase)
{
    QFont original("Sans Serif", 13);
    original.setBold(true);
    original.setItalic(true);
    original.setUnderline(true);
    int destroyed = 0;
    std::unique_ptr<Font> font = std::make_unique<CountedFont>(original, destroyed);
    EXPECT_EQ(static_cast<const QFont&>(*font), original);
    EXPECT_EQ(font->pointSize(), 13);
    EXPECT_TRUE(font->bold() && font->italic() && font->underline());
    font.reset();
    EXPECT_EQ(destroyed, 1);
}
