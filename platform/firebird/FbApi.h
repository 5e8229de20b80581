// Small helpers over the engine's own C++ API (firebird/Interface.h): the
// master interface, a status wrapper that throws EFirebirdError, owning
// pointers for the reference-counted interfaces, and attaching or creating
// a database with the engine running inside this process.
#pragma once

#include "FbError.h"

#include <firebird/Interface.h>

#include <string>
#include <utility>

namespace fb {

// The client library's master interface. The first call points the engine's
// lock files at a folder this user can write (see FbEnvironment.h).
Firebird::IMaster *Master();
Firebird::IUtil *Util();

// A status for calls into the API: when a call reports an error the wrapper
// throws it as EFirebirdError.
class Status : public Firebird::BaseStatusWrapper<Status>
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    static void checkException(Status *status);
};

// Owns one reference of an interface and releases it. Interfaces whose
// closing call (detach, commit, close, free) also releases them are handed
// over with take() before that call.
template <class T>
class Ref
{
public:
    Ref() = default;
    explicit Ref(T *p) : m_p(p) {}
    ~Ref() { reset(); }
    Ref(Ref &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Ref &operator=(Ref &&o) noexcept
    {
        if (this != &o) {
            reset();
            m_p = std::exchange(o.m_p, nullptr);
        }
        return *this;
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;

    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    T *take() { return std::exchange(m_p, nullptr); }
    void reset(T *p = nullptr)
    {
        if (m_p)
            m_p->release();
        m_p = p;
    }

private:
    T *m_p = nullptr;
};

// What an embedded attachment is opened or created with. Empty texts and
// zero numbers are left out of the parameter block.
struct AttachOptions
{
    std::string database;     // a local path, in the file system's encoding
    std::string userName;
    std::string password;
    std::string characterSet; // the connection character set (lc_ctype)
    // Only when creating:
    int pageSize = 0;
    int sqlDialect = 0;
    std::string defaultCharacterSet;
    // -1 leaves the database's setting alone; 0 or 1 changes it.
    int forcedWrites = -1;
};

// Both go through the Engine12 provider only, so the engine runs in this
// process and no server or network protocol is involved.
Ref<Firebird::IAttachment> AttachEmbedded(const AttachOptions &options);
Ref<Firebird::IAttachment> CreateEmbedded(const AttachOptions &options);

// Starts a transaction: read-only, read committed (record versions, no
// waiting) for reading; a concurrency transaction for writing.
Ref<Firebird::ITransaction> StartTransaction(Firebird::IAttachment *attachment, bool readOnly);

// Commits and hands back the reference, which commit() consumes.
void Commit(Ref<Firebird::ITransaction> &transaction);
// Detaches; the reference is consumed by detach().
void Detach(Ref<Firebird::IAttachment> &attachment);

// Runs one statement without results (DDL, DML) in dialect 3.
void ExecuteImmediate(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                      const std::string &sql);

} // namespace fb
