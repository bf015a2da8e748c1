#pragma once

#include <QStringList>

namespace ordering {

// The texts that the slips carry until the company writes its own.

/// The terms as the dialog first offers them.
QStringList standard_terms();
// The same, worded and broken for each form.
QStringList order_form_terms();
QStringList portrait_terms();
QStringList landscape_terms();

QStringList completion_checks();

}  // namespace ordering
