#pragma once

// Turns the bytes of an installation's ".gui" configuration file into a
// ParsedXML, in two pure steps: decodeXMLBytes recovers the XML text,
// parseDecodedXML reads the document.

#include "protocol/src/models/parsed_xml.h"
#include "utils/printable_error.h"

#include <QByteArrayView>
#include <QString>

#include <exception>

// Any failure to recover the text from the file's bytes.
class XMLDecodeException : public PrintableError {
public:
    XMLDecodeException()
        : PrintableError(QStringLiteral("XMLDecodeException")) {}
};

// An ITEM's or URL's "fnc" is no function type number.
class XMLParseFunctionTypeException : public PrintableError {
public:
    explicit XMLParseFunctionTypeException(int number);
};

// An ITEM's or URL's icon number belongs to no category.
class XMLParseFunctionCategoryException : public PrintableError {
public:
    explicit XMLParseFunctionCategoryException(int iconNumber);
};

// A SENSORZONE's "type" is no sensor type number.
class XMLParseSensorTypeException : public PrintableError {
public:
    explicit XMLParseSensorTypeException(int number);
};

// Any failure of parseDecodedXML; `error` is the printed form of the failure
// that caused it, `cause` that failure itself.
class XMLParseException : public PrintableError {
public:
    template<typename Cause>
    explicit XMLParseException(const Cause &cause)
        : PrintableError(QStringLiteral("XMLParseException{error: ") + cause.toString() + u'}')
        , m_error(cause.toString())
        , m_cause(std::make_exception_ptr(cause)) {}

    const QString &error() const noexcept { return m_error; }
    const std::exception_ptr &cause() const noexcept { return m_cause; }

private:
    QString m_error;
    std::exception_ptr m_cause;
};

// Decoding: flip every byte, read the result as UTF-16LE, ignore the three
// trailing bytes. A BOM at the start is skipped; broken surrogate pairs and
// an odd final byte decode to U+FFFD. Throws XMLDecodeException.
QString decodeXMLBytes(QByteArrayView bytes);

// Reads the configuration document. Throws XMLParseException.
ParsedXML parseDecodedXML(const QString &xml);

// Both steps: the configuration in a ".gui" file's bytes.
inline ParsedXML parseConfigurationFile(QByteArrayView bytes) {
    return parseDecodedXML(decodeXMLBytes(bytes));
}

// The largest ".gui" file the client downloads. A configuration of a large
// installation takes a few MiB (some hundreds of bytes a function, stored
// as UTF-16).
inline constexpr qint64 kConfigurationFileLimit = 16 * 1024 * 1024;
