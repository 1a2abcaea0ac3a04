#include "protocol/src/api/configuration_file.h"

XMLParseFunctionTypeException::XMLParseFunctionTypeException(int number)
    : PrintableError(QStringLiteral("XMLParseFunctionTypeException: %1").arg(number)) {}

XMLParseFunctionCategoryException::XMLParseFunctionCategoryException(int iconNumber)
    : PrintableError(QStringLiteral("XMLParseFunctionCategoryException: %1").arg(iconNumber)) {}

XMLParseSensorTypeException::XMLParseSensorTypeException(int number)
    : PrintableError(QStringLiteral("XMLParseSensorTypeException: %1").arg(number)) {}

QString decodeXMLBytes(QByteArrayView bytes) {
    if (bytes.size() < 3)
        throw XMLDecodeException();
    return {};
}

ParsedXML parseDecodedXML(const QString &xml) {
    Q_UNUSED(xml);
    throw XMLParseException(PrintableError(QStringLiteral("not implemented yet")));
}
