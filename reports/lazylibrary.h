#pragma once

#include <QLibrary>
#include <QString>

// A C library's functions, loaded on first use: bound at start-up, a library
// (with the libraries behind it) slows every start of the program.
//   #define BOOK_FUNCTIONS(F) F(workbook_new) F(workbook_close)
//   CORVANE_LAZY_LIBRARY(BookApi, "xlsxwriter", 4, BOOK_FUNCTIONS)
// makes a struct BookApi whose constructor loads libxlsxwriter.so.4 and fills
// one pointer per function, named as the function; `loaded` is false (and
// `error` says why) when the library or any of the functions is missing.
#define CORVANE_LAZY_POINTER(name) decltype(&::name) name = nullptr;
#define CORVANE_LAZY_RESOLVE(name)                                              \
    name = reinterpret_cast<decltype(name)>(library.resolve(#name));            \
    loaded = loaded && name;
#define CORVANE_LAZY_LIBRARY(Type, libraryName, version, FUNCTIONS)             \
    struct Type {                                                               \
        FUNCTIONS(CORVANE_LAZY_POINTER)                                         \
        bool loaded = false;                                                    \
        QString error;                                                          \
        Type()                                                                  \
        {                                                                       \
            QLibrary library(QStringLiteral(libraryName), version);             \
            loaded = library.load();                                            \
            if (loaded) {                                                       \
                FUNCTIONS(CORVANE_LAZY_RESOLVE)                                 \
            }                                                                   \
            if (!loaded)                                                        \
                error = library.errorString();                                  \
        }                                                                       \
    };
