// A Qt image-format plugin for the crash-report tests: it reads the format "kvocrash", and an
// image whose data is "crash" makes it write to an unmapped address.
#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QIODevice>

namespace {

int* volatile unmappedAddress = reinterpret_cast<int*>(0x10);

class CrashImageHandler final : public QImageIOHandler
{
public:
    bool canRead() const override { return device() != nullptr; }

    bool read(QImage* image) override
    {
        if (device()->readAll() == "crash")
            *unmappedAddress = 1;
        *image = QImage(1, 1, QImage::Format_RGB32);
        image->fill(Qt::white);
        return true;
    }
};

} // namespace

class CrashImagePlugin final : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "crashimageformat.json")

public:
    Capabilities capabilities(QIODevice*, const QByteArray& format) const override
    {
        return format == "kvocrash" ? CanRead : Capabilities();
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new CrashImageHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

#include "crashimageformat.moc"
