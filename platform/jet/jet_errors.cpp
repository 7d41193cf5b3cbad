// Descriptions as the engine words them, less its product name.
#include "platform/jet/jet_errors.h"

namespace fz::jet {

// Builds the AppError for an engine error number: the switch picks the description and places the
// caller's argument in the texts that quote a name, an expression or a count. Descriptions without
// such a slot ignore the argument. The number and the source pass into the error unchanged. The
// error is returned, not thrown, so a caller has to throw it itself.
AppError engineError(int32_t number, const std::string& source, const std::string& argument) {
    std::string text;
    switch (number) {
        case jeterr::NoCurrentRecord:
            text = "No current record.";
            break;
        case jeterr::FileNotFound:
            text = "Could not find file '" + argument + "'.";
            break;
        case jeterr::CorruptFile:
            text =
                "Cannot open database '" + argument +
                "'.  It may not be a database that your application recognizes, or the file may be corrupt.";
            break;
        case jeterr::CannotOpenFile:
            text = "The database engine cannot open the file '" + argument +
                   "'.  It is already opened exclusively by another user, or you need permission to view its "
                   "data.";
            break;
        case jeterr::TooFewParameters:
            // The argument is a count already written as text: "1" gives "Too few parameters.
            // Expected 1.".
            text = "Too few parameters. Expected " + argument + ".";
            break;
        case jeterr::MissingOperator:
            // The query parser passes the select item from its start through the token it could
            // not accept, so the quoted text is a piece of the query.
            text = "Syntax error (missing operator) in query expression '" + argument + "'.";
            break;
        case jeterr::InputTableNotFound:
            text = "The database engine cannot find the input table or query '" + argument +
                   "'.  Make sure it exists and that its name is spelled correctly.";
            break;
        case jeterr::InvalidBracketing:
            // The tokenizer passes the name with its brackets, or all the text from the bad
            // bracket on when no end can be found.
            text = "Invalid bracketing of name '" + argument + "'.";
            break;
        case jeterr::InvalidStatement:
            text = "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.";
            break;
        case jeterr::FromClauseSyntax:
            text = "Syntax error in FROM clause.";
            break;
        case jeterr::SelectSyntax:
            text =
                "The SELECT statement includes a reserved word or an argument name that is misspelled or "
                "missing, "
                "or the punctuation is incorrect.";
            break;
        case jeterr::CharactersAfterEnd:
            text = "Characters found after end of SQL statement.";
            break;
        case jeterr::NotSupported:
            text = "Operation is not supported for this type of object.";
            break;
        case jeterr::ItemNotFound:
            text = "Item not found in this collection.";
            break;
        case jeterr::UnrecognizedFormat:
            text = "Unrecognized database format '" + argument + "'.";
            break;
        case jeterr::ObjectInvalid:
            text = "Object invalid or no longer set.";
            break;
        default:
            // A number without a case here takes the argument as its whole description, which is
            // empty when the caller gave none.
            text = argument;
            break;
    }
    return AppError(number, source, text);
}

}  // namespace fz::jet
