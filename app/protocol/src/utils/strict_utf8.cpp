/*
 * Decodes the bytes in one stateless pass and discards the text when the decoder reported any
 * error.
 */
#include "protocol/src/utils/strict_utf8.h"

#include <QStringDecoder>

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
