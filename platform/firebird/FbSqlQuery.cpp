/*
 * Gives TFbSQLQuery its named parameters and runs it. SplitSqlParams scans the text once and turns
 * each :Name outside quotes and comments into ?. syncParams re-splits only when the joined lines
 * differ from the last split text, and every parameter accessor calls it first, so edits to SQL()
 * take effect lazily. Opening builds an input message typed by the values and hands it to the
 * shared row fetch.
 */
#include "FbSqlQuery.h"

#include "FbConnection.h"
#include "FbResultRows.h"

#include <cstring>

using namespace Firebird;

namespace {

template <class T>
void writeAt(unsigned char *buffer, unsigned offset, T v)
{
    std::memcpy(buffer + offset, &v, sizeof v);
}

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

enum class ParamKind { Null, Integer, Real, Text };

// Picks a parameter's slot type from its QVariant. A bool counts as Integer, so true is sent as 1;
// strings, dates and any other type go as text through toString.
ParamKind kindOf(const QVariant &v)
{
    if (v.isNull())
        return ParamKind::Null;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return ParamKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ParamKind::Real;
    default:
        return ParamKind::Text;
    }
}

} // namespace

SqlParamSplit SplitSqlParams(const QString &sql)
{
    SqlParamSplit out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A quoted string or identifier; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote runs to the end of the text, and the step past the closing
            // quote is capped at n. For example, in 'it''s' the doubled quote is skipped and the
            // whole literal is copied.
            j = std::min(j + 1, n);
            out.engineSql += sql.mid(i, j - i);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            int j = sql.indexOf(u'\n', i);
            j = j < 0 ? n : j;
            out.engineSql += sql.mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.engineSql += sql.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && isIdentStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql.at(j)))
                ++j;
            out.names << sql.mid(i + 1, j - i - 1);
            out.engineSql += u'?';
            i = j;
        } else {
            out.engineSql += c;
            ++i;
        }
    }
    return out;
}

TFbSQLQuery::TFbSQLQuery(QObject *parent) : TDataSet(parent) {}

TFbSQLQuery::~TFbSQLQuery() = default;

void TFbSQLQuery::syncParams() const
{
    // The whole joined text is compared, so any edit to the lines re-splits, even one outside a
    // parameter; an unchanged text keeps the list and its values.
    const QString text = m_sql.join(QLatin1Char('\n'));
    if (m_parsed && text == m_parsedText)
        return;
    const SqlParamSplit split = SplitSqlParams(text);
    std::vector<Param> params;
    for (const QString &name : split.names) {
        // A parameter takes the value of the first old parameter with the same name, ignoring
        // case, or stays null if there is none. A name dropped from the text loses its value.
        QVariant value;
        for (const Param &p : m_params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
                value = p.value;
                break;
            }
        params.push_back({name, value});
    }
    m_params = std::move(params);
    m_parsedText = text;
    m_engineSql = split.engineSql;
    m_parsed = true;
}

int TFbSQLQuery::ParamCount() const
{
    syncParams();
    return int(m_params.size());
}

QStringList TFbSQLQuery::ParamNames() const
{
    syncParams();
    QStringList names;
    for (const Param &p : m_params)
        names << p.name;
    return names;
}

QVariant TFbSQLQuery::ParamValue(int index) const
{
    syncParams();
    if (index < 0 || index >= int(m_params.size()))
        throw EDatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    return m_params[size_t(index)].value;
}

void TFbSQLQuery::SetParamValue(int index, const QVariant &value)
{
    syncParams();
    if (index < 0 || index >= int(m_params.size()))
        throw EDatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    m_params[size_t(index)].value = value;
}

// Sets every parameter with that name, ignoring case, because a name used twice gives two entries;
// for example, both slots of :Id twice get the value.
void TFbSQLQuery::SetParamByName(const QString &name, const QVariant &value)
{
    syncParams();
    bool found = false;
    for (Param &p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = value;
            found = true;
        }
    if (!found)
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

QString TFbSQLQuery::EngineSQL() const
{
    syncParams();
    return m_engineSql;
}

void TFbSQLQuery::InternalOpen()
{
    if (!m_connection || !m_connection->Connected())
        throw EDatabaseError(QStringLiteral("%1: the connection is not open").arg(objectName()));
    syncParams();

    IAttachment *attachment = m_connection->Attachment();
    ITransaction *transaction = m_connection->Transaction();
    fb::Status status;

    fb::Ref<IStatement> statement = fb::PrepareStatement(attachment, transaction, m_engineSql);

    // The input message: one slot per parameter, typed by its value.
    fb::Ref<IMessageMetadata> declared(statement->getInputMetadata(&status));
    const unsigned inCount = declared->getCount(&status);
    // The engine's count of ? markers must equal the named list. They differ, for example, when a
    // ? is typed directly into the text.
    if (inCount != m_params.size())
        throw EDatabaseError(QStringLiteral("The statement takes %1 parameters, %2 are named")
                                 .arg(inCount)
                                 .arg(m_params.size()));
    std::vector<QByteArray> texts(inCount);
    fb::Ref<IMessageMetadata> inMeta;
    std::vector<unsigned char> inBuffer;
    if (inCount > 0) {
        fb::Ref<IMetadataBuilder> builder(declared->getBuilder(&status));
        for (unsigned i = 0; i < inCount; ++i) {
            const QVariant &v = m_params[i].value;
            switch (kindOf(v)) {
            case ParamKind::Null:
                break; // the declared type, flagged null
            case ParamKind::Integer:
                // The | 1 marks the slot nullable, which gives it a null indicator in the message.
                builder->setType(&status, i, SQL_INT64 | 1);
                builder->setScale(&status, i, 0);
                builder->setLength(&status, i, sizeof(qint64));
                break;
            case ParamKind::Real:
                builder->setType(&status, i, SQL_DOUBLE | 1);
                builder->setScale(&status, i, 0);
                builder->setLength(&status, i, sizeof(double));
                break;
            case ParamKind::Text:
                texts[i] = v.toString().toUtf8();
                builder->setType(&status, i, SQL_VARYING | 1);
                builder->setCharSet(&status, i, 0); // NONE: the bytes pass as they are
                // The declared length is at least 1; an empty string is still sent with a stored
                // length of 0 below.
                builder->setLength(&status, i, unsigned(std::max<qsizetype>(1, texts[i].size())));
                break;
            }
        }
        inMeta.reset(builder->getMetadata(&status));
        // The buffer is zero-filled and laid out by the built metadata, whose offsets can differ
        // from those of the declared metadata.
        inBuffer.assign(inMeta->getMessageLength(&status), 0);
        unsigned char *buf = inBuffer.data();
        for (unsigned i = 0; i < inCount; ++i) {
            const QVariant &v = m_params[i].value;
            const unsigned offset = inMeta->getOffset(&status, i);
            // Every slot's null indicator is written: -1 marks NULL, 0 a present value.
            writeAt<short>(buf, inMeta->getNullOffset(&status, i), v.isNull() ? -1 : 0);
            switch (kindOf(v)) {
            case ParamKind::Null:
                break;
            case ParamKind::Integer:
                writeAt<qint64>(buf, offset, v.toLongLong());
                break;
            case ParamKind::Real:
                writeAt<double>(buf, offset, v.toDouble());
                break;
            case ParamKind::Text:
                // Text is written as a two-byte length followed by the UTF-8 bytes, which fits the
                // length declared above.
                writeAt<unsigned short>(buf, offset, static_cast<unsigned short>(texts[i].size()));
                std::memcpy(buf + offset + 2, texts[i].constData(), size_t(texts[i].size()));
                break;
            }
        }
    }

    fb::FetchRowsInto(*this, transaction, statement, inMeta.get(),
                      inBuffer.empty() ? nullptr : inBuffer.data());
}
