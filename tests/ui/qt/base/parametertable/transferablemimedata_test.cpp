/*
 * Checks how transferable data travels inside a QMimeData: as an object handed on by pointer,
 * while the format names are mere markers without bytes. findTransferableData() tells two sources
 * apart, a drag whose data is held elsewhere and passed in, and mime data of the special class
 * that carries its own.
 */
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

#include "kvo/base/storage/transferabledata.h"
#include "kvo/ui/qt/base/parametertable/transferablemimedata.h"

using kvo::base::DefaultTransferableData;
using kvo::ui::qt::base::findTransferableData;
using kvo::ui::qt::base::TransferableMimeData;

TEST(TransferableMimeData, OffersItsFormatWithoutBytes)
{
    // The plain pointer is kept only for comparison; the mime data owns the object.
    auto* data = new DefaultTransferableData;
    const TransferableMimeData mimeData{std::unique_ptr<kvo::base::TransferableData>(data)};
    EXPECT_EQ(mimeData.formats(), QStringList{QStringLiteral("kremb/transferable")});
    EXPECT_TRUE(mimeData.data(QStringLiteral("kremb/transferable")).isEmpty());
    EXPECT_EQ(mimeData.getTransferableData(), data);
    EXPECT_EQ(kvo::ui::qt::base::getTransferableDragFormat(), L"x-kremb/transferable");
}

TEST(TransferableMimeData, RecognisedByFormatAndThenByClass)
{
    DefaultTransferableData dragData;
    auto* carried = new DefaultTransferableData;
    const TransferableMimeData transferable{std::unique_ptr<kvo::base::TransferableData>(carried)};

    QMimeData drag;
    // The name of the format is what counts for a drag, so its bytes stay empty.
    drag.setData(QStringLiteral("x-kremb/transferable"), QByteArray());
    QMimeData impostor;
    // Offers the right format with real bytes but is a plain QMimeData, so there is no object to
    // take from it.
    impostor.setData(QStringLiteral("kremb/transferable"), QByteArray("bytes"));
    QMimeData text;
    text.setText(QStringLiteral("plain"));

    // The third case passes both sources: the carried object wins, because the held one belongs
    // only to the drag format.
    const struct
    {
        const char* name;
        const QMimeData* mimeData;
        kvo::base::TransferableData* dragData;
        kvo::base::TransferableData* expected;
    } cases[] = {
        {"drag", &drag, &dragData, &dragData},
        {"drag while none is held", &drag, nullptr, nullptr},
        {"transferable mime data", &transferable, &dragData, carried},
        {"format without the class", &impostor, &dragData, nullptr},
        {"plain text", &text, &dragData, nullptr},
        {"no mime data", nullptr, &dragData, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findTransferableData(c.mimeData, c.dragData), c.expected) << c.name;
}

TEST(TransferableMimeData, HandsItsDataOver)
{
    auto* data = new DefaultTransferableData;
    TransferableMimeData mimeData{std::unique_ptr<kvo::base::TransferableData>(data)};
    const std::unique_ptr<kvo::base::TransferableData> taken = mimeData.takeTransferableData();
    EXPECT_EQ(taken.get(), data);
    EXPECT_EQ(mimeData.getTransferableData(), nullptr);
    // The mime data is still of the right class, but once its object was taken the search finds
    // nothing.
    EXPECT_EQ(findTransferableData(&mimeData, nullptr), nullptr);
}
