// kvo/ui/qt/widgets/compositelabel.h
#pragma once

#include <QColor>

#include "kvo/ui/qt/widgets/decoratedlabel.h"
#include "kvo/ui/qt/widgets/frame.h"

class QMovie;
class QPicture;
class QPixmap;

namespace kvo::ui::qt {

class HBoxLayout;

// A picture and a decorated text side by side in a frame with a style sheet of its own: raised
// border, gradient or plain background, picture margins. Used as a header and as a
// picture-and-text label.
class CompositeLabel : public Frame
{
    Q_OBJECT

public:
    explicit CompositeLabel(QWidget* parent = nullptr, bool pictureFirst = true,
                            Qt::WindowFlags f = Qt::WindowFlags());
    ~CompositeLabel() override;

    // Picture first, gradient background and raised border.
    static CompositeLabel* createHeader(QWidget* parent);

    Label* getPictureLabel() const { return m_pictureLabel; }
    DecoratedLabel* getTextLabel() const { return m_textLabel; }
    bool isPictureFirst() const { return m_pictureFirst; }

signals:
    void clicked();

public slots:
    // The decoration goes to the text's outer end, away from the picture.
    void setDecoration(kvo::ui::qt::DecoratedLabel::Decoration decoration);
    void setText(const QString& text);
    void setText(const std::wstring& text);
    void setPixmap(const QPixmap& pixmap);
    void setPicture(const QPicture& picture);
    void setMovie(QMovie* movie);
    void clearPicture();
    void clearText();
    void clear();
    void setHeaderColors();
    void setTextFormat(Qt::TextFormat format);
    void setBold(bool bold);
    void setTextColor(const QColor& color);
    void setTextColor(const kvo::base::Color& color);
    void setBackgroundColor(const QColor& color);
    void setBackgroundColor(const kvo::base::Color& color);
    // The margins apply to the picture only.
    virtual void setContentsMargins(int left, int top, int right, int bottom);
    // The font of the text.
    virtual void setFont(const QFont& font);
    void setGradientBackgroundActive(bool active);
    void setRaisedBorderActive(bool active);
    void setWordWrap(bool on);

private:
    void rebuildStyleSheets();

    Label* m_pictureLabel;
    DecoratedLabel* m_textLabel;
    HBoxLayout* m_layout;
    bool m_pictureFirst;
    bool m_gradientBackgroundActive = false;
    bool m_raisedBorderActive = false;
    QColor m_textColor;
    QColor m_backgroundColor;
    int m_marginLeft = 3;
    int m_marginTop = 3;
    int m_marginRight = 3;
    int m_marginBottom = 3;
};

} // namespace kvo::ui::qt
