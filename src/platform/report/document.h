#pragma once

#include <QByteArray>
#include <QRectF>
#include <QStringList>
#include <span>
#include <variant>
#include <vector>

#include "platform/report/style.h"

namespace report {

struct Text {
    struct Line {
        QString text;
        QRectF ink;  ///< measured from the corner of `box`
    };

    QRectF box;
    QString text;  ///< as given; of a text that was cut, what is left
    Font font;     ///< after shrinking
    Rgba color;
    Rgba fill;
    bool underline = false;
    bool cut = false;
    std::vector<Line> lines;
};

/// The pen of a shape runs along the edge of its `box`, half inside and half outside.
struct Box {
    QRectF box;
    Pen pen;
    QColor fill;
};

struct Ellipse {
    QRectF box;
    Pen pen;
    QColor fill;
};

/// A straight line from the top left of `box` to its bottom right.
struct Rule {
    QRectF box;
    Pen pen;
};

/// Stays a compressed file until it is painted. A photo of a ledger of hundreds is not held at all: it is read from
/// its `path` each time it is painted, so that the paper fits in memory however many there are.
struct Picture {
    QRectF box;
    QByteArray file;  ///< empty for a picture read from its path
    QString path;
};

using Item = std::variant<Text, Box, Ellipse, Rule, Picture>;

/// Items in drawing order, placed from the corner of the paper. The readers see what a person sees: a text that is
/// covered by a later box is not there.
struct Page {
    std::vector<Item> items;

    /// In drawing order.
    QStringList texts() const;
    /// The uppermost text whose place holds the point, or an empty one.
    QString text_at(double x, double y) const;
    /// The first item with exactly this text, or null.
    const Text* find(const QString& text) const;
    /// This text and those level with it, from left to right: a row of a table, or a label with its value.
    QStringList row_of(const QString& text) const;

    /// Every item of one kind, covered or not.
    template <class Kind>
    std::vector<Kind> all() const {
        std::vector<Kind> found;
        for (const Item& item : items) {
            if (const auto* one = std::get_if<Kind>(&item)) found.push_back(*one);
        }
        return found;
    }
};

/// Finished pages: the same for the preview, the printer and a PDF.
struct Document {
    QString name;  ///< of the print job, the preview and the proposed PDF file
    Paper paper;
    std::vector<Page> pages;

    /// The texts of all pages.
    QStringList texts() const;
    /// What is left of the texts that did not fit their place.
    QStringList cut_texts() const;
};

/// The pages of several documents in their order, under one name, on the first one's paper.
Document joined(const QString& name, std::span<const Document> documents);
/// The same, taking the pages.
Document joined(const QString& name, std::vector<Document>&& documents);
qsizetype page_count(std::span<const Document> documents);

}  // namespace report
