/*
 * Shows a picture and a text side by side in one frame and reports a click on either as its own
 * signal. The picture's place is fixed at construction, and its label stays hidden until a pixmap
 * or picture is set. Colours, margins, gradient and border are kept in fields; their setters
 * change the field and call rebuildStyleSheets, which writes the style sheets of the frame and
 * both labels anew from all fields. Text, font and wrapping go directly to the text label.
 */
#include "kvo/ui/qt/widgets/compositelabel.h"

#include <QPicture>
#include <QPixmap>

#include "kvo/ui/qt/images/colorconversion.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

// The background starts with alpha 0, which rebuildStyleSheets writes as transparent, so the
// parent shows through until a colour or the gradient is set.
CompositeLabel::CompositeLabel(QWidget* parent, bool pictureFirst, Qt::WindowFlags f)
    : Frame(parent, f),
      m_pictureLabel(nullptr),
      m_textLabel(nullptr),
      m_layout(nullptr),
      m_pictureFirst(pictureFirst),
      m_textColor(palette().color(QPalette::WindowText)),
      m_backgroundColor(0, 0, 0, 0)
{
    m_layout = new HBoxLayout(this);
    m_layout->setObjectName("compositeLabelLayout");
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_pictureLabel = new Label(this);
    m_pictureLabel->setObjectName("compositePictureLabel");
    m_pictureLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_pictureLabel->hide();

    m_textLabel = new DecoratedLabel(this, parent);
    m_textLabel->setObjectName("compositeTextLabel");
    m_textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    if (m_pictureFirst) {
        m_layout->addWidget(m_pictureLabel);
        m_layout->addWidget(m_textLabel);
    } else {
        m_layout->addWidget(m_textLabel);
        m_layout->addWidget(m_pictureLabel);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Has to follow the creation of both labels, because it sets their style sheets too.
    rebuildStyleSheets();

    connect(m_pictureLabel, &Label::clicked, this, &CompositeLabel::clicked);
    connect(m_textLabel, &Label::clicked, this, &CompositeLabel::clicked);
}

CompositeLabel::~CompositeLabel() = default;

CompositeLabel* CompositeLabel::createHeader(QWidget* parent)
{
    CompositeLabel* header = new CompositeLabel(parent, true);
    header->setGradientBackgroundActive(true);
    header->setRaisedBorderActive(true);
    return header;
}

void CompositeLabel::setDecoration(DecoratedLabel::Decoration decoration)
{
    // The decoration goes on the side away from the picture: with the picture at the left, it is
    // the text's right side.
    if (m_pictureFirst)
        m_textLabel->setRightDecoration(decoration);
    else
        m_textLabel->setLeftDecoration(decoration);
}

void CompositeLabel::setText(const QString& text)
{
    m_textLabel->QLabel::setText(text);
}

void CompositeLabel::setText(const std::wstring& text)
{
    m_textLabel->setText(text);
}

void CompositeLabel::setPixmap(const QPixmap& pixmap)
{
    m_pictureLabel->show();
    m_pictureLabel->setPixmap(pixmap);
}

void CompositeLabel::setPicture(const QPicture& picture)
{
    m_pictureLabel->show();
    m_pictureLabel->setPicture(picture);
}

void CompositeLabel::setMovie(QMovie* movie)
{
    m_pictureLabel->setMovie(movie);
}

void CompositeLabel::clearPicture()
{
    // A hidden label takes no room in the layout, so the text gets the full width.
    m_pictureLabel->hide();
    m_pictureLabel->clear();
}

void CompositeLabel::clearText()
{
    m_textLabel->clear();
}

void CompositeLabel::clear()
{
    clearPicture();
    clearText();
}

void CompositeLabel::setHeaderColors()
{
    // Both colours are copied from the palette as it is now; a later palette change shows only
    // after another call. The background is seen only while the gradient is off.
    m_backgroundColor = palette().color(QPalette::Dark);
    m_textColor = palette().color(QPalette::Light);
    rebuildStyleSheets();
}

void CompositeLabel::setTextFormat(Qt::TextFormat format)
{
    m_textLabel->setTextFormat(format);
}

void CompositeLabel::setBold(bool bold)
{
    m_textLabel->setBold(bold);
}

void CompositeLabel::setTextColor(const QColor& color)
{
    m_textColor = color;
    rebuildStyleSheets();
}

void CompositeLabel::setTextColor(const kvo::base::Color& color)
{
    setTextColor(toOpaqueQColor(color));
}

void CompositeLabel::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    rebuildStyleSheets();
}

void CompositeLabel::setBackgroundColor(const kvo::base::Color& color)
{
    setBackgroundColor(toOpaqueQColor(color));
}

void CompositeLabel::setContentsMargins(int left, int top, int right, int bottom)
{
    // The values are kept for the picture label's style sheet and do not become the contents
    // margins of the frame.
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
    rebuildStyleSheets();
}

void CompositeLabel::setFont(const QFont& font)
{
    m_textLabel->setFont(font);
}

void CompositeLabel::setGradientBackgroundActive(bool active)
{
    // An unchanged state returns early and saves setting three style sheets again.
    if (active == m_gradientBackgroundActive)
        return;
    m_gradientBackgroundActive = active;
    rebuildStyleSheets();
}

void CompositeLabel::setRaisedBorderActive(bool active)
{
    if (active == m_raisedBorderActive)
        return;
    m_raisedBorderActive = active;
    rebuildStyleSheets();
}

void CompositeLabel::setWordWrap(bool on)
{
    m_textLabel->setWordWrap(on);
    // Wrapped text may need more height than the size hint, which Preferred allows; Maximum keeps
    // a single line from growing beyond its hint.
    setSizePolicy(QSizePolicy::Expanding, on ? QSizePolicy::Preferred : QSizePolicy::Maximum);
}

void CompositeLabel::rebuildStyleSheets()
{
    // Qt style sheets write the :: of a namespace as two hyphens. The selector limits border and
    // background to this class, so the child labels do not take them over.
    QString own = "kvo--ui--qt--CompositeLabel {";
    if (m_raisedBorderActive)
        own += "border-left: 1px solid palette(light);border-top: 1px solid palette(light);"
               "border-right: 1px solid palette(shadow);border-bottom: 1px solid palette(shadow);";
    else
        own += "border: 0px;";
    // The gradient takes precedence over m_backgroundColor. Without it, alpha 0 gives
    // "transparent" and any other alpha a solid colour, since name() writes only #rrggbb: red with
    // alpha 128 becomes #ff0000.
    if (m_gradientBackgroundActive)
        own += "background: qlineargradient(x1:0, y1:0, x2:1, y2:0,stop:0 palette(button),stop:1 palette(dark));";
    else
        own += "background: " + (m_backgroundColor.alpha() == 0 ? QString("transparent") : m_backgroundColor.name())
               + ";";
    own += "}";
    // Setting a sheet replaces the former one entirely, which is why the text is composed from all
    // fields each time.
    QWidget::setStyleSheet(own);

    m_textLabel->setStyleSheet(toWString("background: transparent;color: " + m_textColor.name() + ";"));
    // Each arg fills the lowest marker left, so the calls must keep this order: margins 4, 2, 6, 3
    // give left 4px, top 2px, right 6px and bottom 3px.
    m_pictureLabel->setStyleSheet(toWString(QString("background: transparent;margin-left: %1px;margin-top: %2px;"
                                                    "margin-right: %3px;margin-bottom: %4px;")
                                                .arg(m_marginLeft)
                                                .arg(m_marginTop)
                                                .arg(m_marginRight)
                                                .arg(m_marginBottom)));
}

} // namespace kvo::ui::qt
