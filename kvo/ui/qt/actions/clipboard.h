// kvo/ui/qt/actions/clipboard.h
#pragma once

#include <QObject>

#include <string>

#include "kvo/base/storage/transferabledata.h"

namespace kvo::ui::qt {

class ClipboardNotifier;

// The process-wide clipboard content: its text lives on the system clipboard, the framework's
// data (Arrays, values, other objects) in this object, for as long as the system clipboard keeps
// the content they came with.
class ClipboardData : public kvo::base::DefaultTransferableData
{
public:
    // Made on first use together with the notifier; both are deleted by an exit function.
    static ClipboardData& getInstance();
    static ClipboardNotifier& getNotifier();

    // An empty text clears the system clipboard, any other becomes its text. What the same setter
    // stored with the text is kept, the rest released.
    void setText(const std::wstring& text) override;
    std::wstring getText() override;
    // True when the system clipboard holds a text.
    bool isValid() override;
    // Releases everything and clears the system clipboard.
    void clear() override;

    // The system clipboard changed: what was held for the earlier content is released. Changes
    // that this object makes itself release nothing.
    void systemClipboardChanged();

private:
    ClipboardData();
    ~ClipboardData() override;
    friend struct ClipboardLifetime;

    // Set while this object changes the system clipboard or releases its data.
    bool m_updating = false;
};

// Tells about changes of the system clipboard, after the clipboard data has followed them.
class ClipboardNotifier : public QObject
{
    Q_OBJECT

public:
    explicit ClipboardNotifier(ClipboardData& data);
    ~ClipboardNotifier() override;

signals:
    void dataChanged();

public slots:
    void clipboardDataChanged();

private:
    ClipboardData& m_data;
};

// The process-wide clipboard data's text operations.
void setClipboardText(const std::wstring& text);
std::wstring getClipboardText();
bool hasClipboardText();

} // namespace kvo::ui::qt
