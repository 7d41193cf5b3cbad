// Prints a table of a database file as a second, independent reader sees it:
//   T <table>   each user table, then
//   C <column>  the table's columns in order, then
//   R <cell>    one line per row.
// Fields are tab-separated; a tab, line feed, carriage return or backslash is escaped as
// \t \n \r \\, and NULL is \N.
import MDBReader from "mdb-reader";
import { readFileSync } from "node:fs";

const escape = (v) =>
  v === null
    ? "\\N"
    : String(v).replace(/[\\\t\n\r]/g, (c) => ({ "\\": "\\\\", "\t": "\\t", "\n": "\\n", "\r": "\\r" })[c]);

const [file, tableName] = process.argv.slice(2);
const reader = new MDBReader(readFileSync(file));
const out = [];
for (const name of reader.getTableNames()) out.push(["T", name]);
const table = reader.getTable(tableName);
const columns = table.getColumnNames();
out.push(["C", ...columns]);
for (const row of table.getData()) out.push(["R", ...columns.map((c) => row[c])]);
process.stdout.write(out.map((fields) => [fields[0], ...fields.slice(1).map(escape)].join("\t") + "\n").join(""));
