#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/attachment.h"
#include "platform/db/descriptor.h"
#include "platform/db/row.h"

namespace db {

/// The parameters of a prepared statement, and the conversion of values for them.
class Parameters {
public:
    /// A value that is larger than the column from which its parameter has its type.
    struct Misfit {
        int position;
        QString wider_type;   ///< A type that holds it.
        Error error;          ///< What to say when the statement tries to store it.
        bool unsent = false;  ///< Too long to be sent as a text at all: only the wider type can take it.
    };

    /// `names` has an entry for each place where a parameter stands, so a name may repeat.
    Parameters(const QStringList& names, Descriptor described);
    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;

    XSQLDA* descriptor() { return descriptor_.get(); }
    std::vector<Misfit> bind(const Values& values, Attachment& attachment, isc_tr_handle transaction);

private:
    struct Place {
        QString name;
        XSQLVAR declared;
        int first;  ///< The first place with this name.
        const Value* given = nullptr;
        ISC_SHORT null_flag = 0;
        qint64 word = 0;
        QByteArray bytes;

        template <typename T>
        void send(XSQLVAR& field, short type, T value);
        void send_number(XSQLVAR& field, const Value& value);
        void send_moment(XSQLVAR& field, const Value& value);
        void send_text(XSQLVAR& field, const Value& value);
        QByteArray encoded(const Value& value) const;
        std::optional<Misfit> misfit(int position, const XSQLVAR& field, const Value& value) const;
    };

    Descriptor descriptor_;
    NameIndex index_;
    std::vector<Place> places_;
};

/// The text in the database's character set. `where` names it in the error for a character that the set lacks.
QByteArray encode_strictly(const QString& text, const QString& where);

}  // namespace db
