/*
 * Parses a multipart body incrementally, with a three-stage state machine kept across feed calls:
 * find a delimiter line, read the part's headers, then take its body. feed appends the new bytes
 * to m_buffer and calls step until step needs more bytes or an error is set, collecting each
 * completed body. A body is cut by its Content-Length or, when it has none, just before the next
 * CRLF and delimiter. Once fail has set m_error, the buffer is dropped and every later feed
 * returns nothing.
 */
#include "services/camera/mjpeg_stream_parser.h"

// For multipart/x-mixed-replace; boundary="--frame", the parameter's quotes are stripped, then its
// leading dashes, giving frame. Only the first boundary parameter is considered: if it is empty or
// longer than 200 bytes, the result is none, even when another one follows.
std::optional<QByteArray> MjpegStreamParser::boundaryOf(const QByteArray &contentType) {
    for (const QByteArray &rawParameter : contentType.split(';')) {
        const QByteArray parameter = rawParameter.trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "boundary")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        // Some cameras write the delimiter's dashes into the parameter too.
        while (value.startsWith("--"))
            value = value.mid(2);
        if (value.isEmpty() || value.size() > 200)
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// m_bodyEnd starts with the CRLF that precedes a delimiter, so that CRLF is not counted as part of
// a body that has no length.
MjpegStreamParser::MjpegStreamParser(const QByteArray &boundary)
    : m_delimiter("--" + boundary)
    , m_bodyEnd("\r\n--" + boundary) {}

void MjpegStreamParser::fail(const QString &why) {
    m_error = why;
    m_buffer.clear();
}

QList<QByteArray> MjpegStreamParser::feed(const QByteArray &bytes) {
    QList<QByteArray> parts;
    if (!m_error.isEmpty())
        return parts;
    m_buffer += bytes;
    while (m_error.isEmpty() && step(parts)) {
    }
    // Checked after stepping, so only bytes that no stage could consume count toward the bound.
    if (m_error.isEmpty() && m_buffer.size() > kMaxBuffered)
        fail(QStringLiteral("a part of the stream is too large"));
    return parts;
}

// One step forward; false when it needs more bytes.
bool MjpegStreamParser::step(QList<QByteArray> &parts) {
    switch (m_stage) {
    case Stage::Delimiter: {
        const qsizetype at = m_buffer.indexOf(m_delimiter);
        if (at < 0) {
            // Keep only what could still begin a delimiter.
            if (m_buffer.size() > m_delimiter.size())
                m_buffer.remove(0, m_buffer.size() - m_delimiter.size());
            return false;
        }
        // The whole delimiter line must be present before the parser moves on; any preamble before
        // it is dropped with that line.
        const qsizetype lineEnd = m_buffer.indexOf('\n', at + m_delimiter.size());
        if (lineEnd < 0)
            return false;
        // The closing delimiter, --boundary--, ends the stream, and this is reported as an error.
        if (m_buffer.mid(at + m_delimiter.size(), 2) == "--") {
            fail(QStringLiteral("the stream ended"));
            return false;
        }
        m_buffer.remove(0, lineEnd + 1);
        m_stage = Stage::Headers;
        // Reset for each part, so a length from the previous part never carries over.
        m_contentLength = -1;
        return true;
    }
    case Stage::Headers: {
        qsizetype end = m_buffer.indexOf("\r\n\r\n");
        qsizetype skip = 4;
        const qsizetype bareEnd = m_buffer.indexOf("\n\n");
        // Either a CRLF CRLF or a bare LF LF ends the headers; whichever comes first wins.
        if (bareEnd >= 0 && (end < 0 || bareEnd < end)) {
            end = bareEnd;
            skip = 2;
        }
        // A part without headers starts with its blank line.
        if (m_buffer.startsWith("\r\n")) {
            end = 0;
            skip = 2;
        } else if (m_buffer.startsWith('\n')) {
            end = 0;
            skip = 1;
        }
        if (end < 0) {
            if (m_buffer.size() > kMaxHeaderSize)
                fail(QStringLiteral("the headers of a part are too large"));
            return false;
        }
        // Lines are split on LF alone; trimming removes the CR that is left over. If
        // Content-Length appears twice, the last one wins.
        for (const QByteArray &line : m_buffer.left(end).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0 || line.left(colon).trimmed().toLower() != "content-length")
                continue;
            bool ok = false;
            const qlonglong length = line.mid(colon + 1).trimmed().toLongLong(&ok);
            // A negative length, a length that is not a number, or one above kMaxPartSize ends the
            // stream.
            if (!ok || length < 0 || length > kMaxPartSize) {
                fail(QStringLiteral("a part has an unusable length"));
                return false;
            }
            m_contentLength = qsizetype(length);
        }
        m_buffer.remove(0, end + skip);
        m_stage = Stage::Body;
        return true;
    }
    case Stage::Body: {
        qsizetype length = m_contentLength;
        if (length < 0) {
            length = m_buffer.indexOf(m_bodyEnd);
            if (length < 0) {
                // Without a length, a body of up to kMaxPartSize bytes plus the body end may wait
                // in the buffer; anything longer is an error.
                if (m_buffer.size() > kMaxPartSize + m_bodyEnd.size())
                    fail(QStringLiteral("a part of the stream is too large"));
                return false;
            }
        } else if (m_buffer.size() < length) {
            return false;
        }
        // After the body, the buffer starts with the CRLF and delimiter, or with whatever trails a
        // sized body, and the Delimiter stage searches past it.
        parts.append(m_buffer.left(length));
        m_buffer.remove(0, length);
        m_stage = Stage::Delimiter;
        return true;
    }
    }
    return false;
}
