/*
 * Opens and creates databases with the engine running inside this process and starts, commits and
 * detaches their transactions, on top of the engine's C++ interfaces. Each call builds its own
 * Status, whose checkException turns any error the API reports into EFirebirdError, so the helpers
 * throw instead of returning error codes. Parameter blocks are assembled by Block from
 * AttachOptions, skipping empty texts and unset numbers. Returned interfaces are owned by Ref;
 * Commit and Detach hand the reference over only after the engine call succeeds.
 */
#include "FbApi.h"

#include "FbEnvironment.h"

using namespace Firebird;

namespace fb {

IMaster *Master()
{
    // Runs once; the lock folder is prepared before the first call reaches the engine, so the
    // engine finds it already in place.
    static IMaster *master = [] {
        EnsureFirebirdLockFolder();
        return fb_get_master_interface();
    }();
    return master;
}

IUtil *Util()
{
    return Master()->getUtilInterface();
}

Status::Status()
    : BaseStatusWrapper<Status>(Master()->getStatus())
{
}

Status::~Status()
{
    // The status comes from the master's getStatus and is disposed, not released.
    status->dispose();
}

void Status::checkException(Status *s)
{
    // Throws only when the status was written since it was last cleared and holds an error, not
    // just warnings. The error is copied out before clearException, which empties the status so it
    // can be reused.
    if (s->dirty && (s->getState() & IStatus::STATE_ERRORS)) {
        EFirebirdError error = EFirebirdError::FromStatus(s->status);
        s->clearException();
        throw error;
    }
}

namespace {

// A parameter block under construction; the builder is disposed, not released.
class Block
{
public:
    explicit Block(unsigned kind)
    {
        // Errors from the builder and from every insert below report through m_status and throw.
        m_builder = Util()->getXpbBuilder(&m_status, kind, nullptr, 0);
    }
    ~Block() { m_builder->dispose(); }
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;

    void text(unsigned char tag, const std::string &value)
    {
        // An empty value leaves its tag out, as AttachOptions promises for empty texts.
        if (!value.empty())
            m_builder->insertString(&m_status, tag, value.c_str());
    }
    void number(unsigned char tag, int value) { m_builder->insertInt(&m_status, tag, value); }
    void flag(unsigned char tag) { m_builder->insertTag(&m_status, tag); }
    unsigned length() { return m_builder->getBufferLength(&m_status); }
    // The buffer belongs to the builder, so the Block must outlive the call that reads it.
    const unsigned char *data() { return m_builder->getBuffer(&m_status); }

private:
    Status m_status;
    IXpbBuilder *m_builder = nullptr;
};

void fillAttach(Block &dpb, const AttachOptions &o)
{
    // Only the in-process engine: a path is never handed to a server.
    dpb.text(isc_dpb_config, "Providers=Engine12");
    dpb.text(isc_dpb_user_name, o.userName);
    dpb.text(isc_dpb_password, o.password);
    dpb.text(isc_dpb_lc_ctype, o.characterSet);
    // -1 leaves the tag out, keeping the database's own setting.
    if (o.forcedWrites >= 0)
        dpb.number(isc_dpb_force_write, o.forcedWrites);
}

} // namespace

Ref<IAttachment> AttachEmbedded(const AttachOptions &options)
{
    Status status;
    Block dpb(IXpbBuilder::DPB);
    fillAttach(dpb, options);
    // The dispatcher's reference is released when this function returns; the attachment is owned
    // by the returned Ref.
    Ref<IProvider> dispatcher(Master()->getDispatcher());
    return Ref<IAttachment>(dispatcher->attachDatabase(&status, options.database.c_str(),
                                                       dpb.length(), dpb.data()));
}

Ref<IAttachment> CreateEmbedded(const AttachOptions &options)
{
    Status status;
    Block dpb(IXpbBuilder::DPB);
    fillAttach(dpb, options);
    // Page size, dialect and default character set are sent only when creating; zero or empty
    // leaves each to the engine.
    if (options.pageSize > 0)
        dpb.number(isc_dpb_page_size, options.pageSize);
    if (options.sqlDialect > 0)
        dpb.number(isc_dpb_sql_dialect, options.sqlDialect);
    dpb.text(isc_dpb_set_db_charset, options.defaultCharacterSet);
    Ref<IProvider> dispatcher(Master()->getDispatcher());
    return Ref<IAttachment>(dispatcher->createDatabase(&status, options.database.c_str(),
                                                       dpb.length(), dpb.data()));
}

Ref<ITransaction> StartTransaction(IAttachment *attachment, bool readOnly)
{
    Status status;
    Block tpb(IXpbBuilder::TPB);
    if (readOnly) {
        tpb.flag(isc_tpb_read);
        // Read committed with record versions reads the latest committed version of a row instead
        // of waiting for a writer to finish.
        tpb.flag(isc_tpb_read_committed);
        tpb.flag(isc_tpb_rec_version);
    } else {
        tpb.flag(isc_tpb_write);
        tpb.flag(isc_tpb_concurrency);
    }
    // A lock conflict raises an error at once instead of blocking.
    tpb.flag(isc_tpb_nowait);
    return Ref<ITransaction>(attachment->startTransaction(&status, tpb.length(), tpb.data()));
}

void Commit(Ref<ITransaction> &transaction)
{
    Status status;
    transaction->commit(&status);
    // take() comes after commit(): if commit throws, the Ref still owns the transaction and
    // releases it; on success commit has consumed the reference.
    transaction.take();
}

void Detach(Ref<IAttachment> &attachment)
{
    Status status;
    attachment->detach(&status);
    // As with Commit, the reference is dropped only once detach() has succeeded.
    attachment.take();
}

void ExecuteImmediate(IAttachment *attachment, ITransaction *transaction, const std::string &sql)
{
    Status status;
    // No input or output metadata or buffers, since the statement takes no parameters and returns
    // no rows; 3 is the SQL dialect.
    attachment->execute(&status, transaction, unsigned(sql.size()), sql.c_str(), 3,
                        nullptr, nullptr, nullptr, nullptr);
}

} // namespace fb
