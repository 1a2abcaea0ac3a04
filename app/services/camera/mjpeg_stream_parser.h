#pragma once

// Splits the body of a multipart/x-mixed-replace answer into its parts, as
// the bytes arrive. Bounded: a part larger than kMaxPartSize, or a buffer that
// grows past kMaxBuffered without a part ending in it, is an error.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class MjpegStreamParser {
public:
    static constexpr qsizetype kMaxPartSize = 8 * 1024 * 1024;
    static constexpr qsizetype kMaxHeaderSize = 16 * 1024;
    static constexpr qsizetype kMaxBuffered = kMaxPartSize + kMaxHeaderSize;

    // The boundary from a Content-Type value; none when it names none.
    static std::optional<QByteArray> boundaryOf(const QByteArray &contentType);

    explicit MjpegStreamParser(const QByteArray &boundary);

    // Takes more of the body and returns the parts it completed, oldest first.
    QList<QByteArray> feed(const QByteArray &bytes);

    // Why the stream cannot be read further; empty while it can.
    const QString &error() const noexcept { return m_error; }

private:
    enum class Stage { Delimiter, Headers, Body };

    bool step(QList<QByteArray> &parts);
    void fail(const QString &why);

    QByteArray m_delimiter; // "--" + boundary
    QByteArray m_bodyEnd;   // "\r\n--" + boundary
    QByteArray m_buffer;
    Stage m_stage = Stage::Delimiter;
    qsizetype m_contentLength = -1;
    QString m_error;
};
