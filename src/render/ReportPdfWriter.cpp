#include "render/ReportPdfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "report/ReportDocument.h"

namespace tolvane::render {

namespace {

// The layout's pixels, as the document's HTML counts them.
constexpr int LayoutDpi = 96;
// Points the widest pieces stand out beyond the right margin.
constexpr double RightOverhang = 24;

// Each page shows its slice of the paginated layout. The slice stops a pixel short of the next
// page's top: a picture moved to the next page would otherwise leave its first line of pixels
// at the foot of this one.
void DrawPages(QTextDocument& text, QPdfWriter& writer) {
    QPainter painter(&writer);
    const QSizeF page = text.pageSize();
    for (int n = 0; n < text.pageCount(); ++n) {
        if (n > 0) writer.newPage();
        QRectF slice(0, n * page.height(), page.width(), page.height() - 1);
        painter.save();
        painter.translate(0, -slice.top());
        painter.setClipRect(slice);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = slice;
        text.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

// Narrows the characters of the cells that begin with a "scale:N" anchor to N per cent of their
// width, from the anchor to the end of the cell's paragraph.
void NarrowCells(QTextDocument& text) {
    const QString prefix =
        QString::fromUtf8(ReportDocument::ScaleAnchor.data(),
                          static_cast<qsizetype>(ReportDocument::ScaleAnchor.size()));
    for (QTextBlock block = text.begin(); block != text.end(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            int scale = 0;
            for (const QString& name : it.fragment().charFormat().anchorNames())
                if (name.startsWith(prefix)) scale = name.mid(prefix.size()).toInt();
            if (scale <= 0) continue;
            QTextCursor cells(&text);
            cells.setPosition(it.fragment().position());
            cells.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            QTextCharFormat narrowed;
            narrowed.setFontStretch(scale);
            cells.mergeCharFormat(narrowed);
            break;
        }
    }
}

}  // namespace

std::optional<std::string> ReportPdfWriter::Pdf(const ReportDocument& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    {
        QPdfWriter writer(&buffer);
        writer.setCreator("Tolvane");
        // The printed documents' margins, except that the charts (485 points) and the
        // Worksheet's table (482) stand out into the right margin, as the word processor lets
        // them; the layout would clip them at the margin.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(72, 54, 72 - RightOverhang, 72),
                                         QPageLayout::Point));
        writer.setResolution(LayoutDpi);

        QTextDocument text;
        // Laid out for the writer, so that point sizes and the HTML's pixels agree with the page.
        text.documentLayout()->setPaintDevice(&writer);
        text.setDocumentMargin(0);
        text.setHtml(QString::fromStdString(doc.Html()));
        NarrowCells(text);
        const std::vector<ReportPicture>& pictures = doc.Pictures();
        for (size_t n = 0; n < pictures.size(); ++n) {
            QImage image = QImage::fromData(reinterpret_cast<const uchar*>(pictures[n].Png.data()),
                                            static_cast<int>(pictures[n].Png.size()), "PNG");
            if (image.isNull()) return std::nullopt;
            text.addResource(QTextDocument::ImageResource, QUrl("picture:" + QString::number(n)),
                             image);
        }
        text.setPageSize(writer.pageLayout().paintRectPixels(LayoutDpi).size());
        DrawPages(text, writer);
    }
    buffer.close();
    if (bytes.isEmpty()) return std::nullopt;
    return bytes.toStdString();
}

}  // namespace tolvane::render
