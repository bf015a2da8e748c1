#pragma once

#include <optional>
#include <vector>

#include "platform/report/output.h"

namespace report {

enum class Route { preview, printer, pdf };

/// While one exists it receives every document, and no dialog, preview, file or printer is used.
class Recorder {
public:
    struct Job {
        Document document;
        Route route;
        PrinterChoice choice;
    };

    static inline const PrinterChoice default_printer{"標準プリンター"};

    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// What the user answers in a printer dialog; nothing is Cancel.
    std::optional<PrinterChoice> answer = default_printer;
    /// The printer throws a `Failure` once this many documents have been received.
    std::optional<size_t> printer_fails_after;

    /// Paints each document that it receives, as a printer or a file would, so that what fails in painting fails
    /// where it would.
    bool paints = false;

    std::vector<Job> jobs;
    int printer_dialogs = 0;

    /// The document received last; throws when there is none.
    const Document& last() const;

    // The side that the output functions call.
    static Recorder* active();
    const PrinterChoice& choice() const { return choice_; }
    void use_default_printer() { choice_ = default_printer; }
    bool choose_printer();
    bool receive(Document document, Route route);

private:
    Recorder* outer_;
    PrinterChoice choice_ = default_printer;
};

}  // namespace report
