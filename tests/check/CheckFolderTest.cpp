// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"
#include "PlayableQuiz.h"

#include <AnswerBox.h>
#include <CheckCommand.h>
#include <Findings.h>
#include <FolderCheck.h>
#include <PackageCheck.h>
#include <PictureArea.h>

#include <Fixtures.h>
#include <PictureVariants.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
// Drives the folder check end to end: each test builds a playable quiz, spoils it in one chosen
// way, runs the check and compares what it tells with the Italian lines, kinds or exit status
// expected. Faults() is the central table; one test reads it through the command's text, and
// another pairs its rows, by their title, with TypedFaults() to compare kinds and questions. A
// title must therefore be the same in both places. The later tests cover the command line, the
// sheet that --sheet writes, two checks on two threads, and a catalogue without read permission.
// Exit status 0 goes with warnings alone, 1 with an error or a refused sheet, 2 with a wrong
// command line.
struct CheckRun
{
    // Starts at a value that none of the tests expects, so a status never set cannot pass for a
    // result.
    int status = -1;
    std::vector<std::string> lines; // the findings, without the closing count
    // The last line of standard output; empty when nothing at all was printed.
    std::string count;
    // Whatever went to the error stream, unsplit. Findings do not come here, even those that begin
    // with "errore".
    std::string err;
};

// Runs the command in this process, with string streams in place of the terminal, and splits its
// output into findings and count. The last line is taken for the count whatever it says, so a run
// that printed findings without a count would lose its last finding here.
CheckRun Check(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    CheckRun run;
    run.status = RunCheckCommand(arguments, out, err);
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        run.lines.push_back(line);
    // A wrong command line prints nothing on standard output, and back() and pop_back() on an
    // empty vector are undefined.
    if (!run.lines.empty()) {
        run.count = run.lines.back();
        run.lines.pop_back();
    }
    run.err = err.str();
    return run;
}

std::string AsText(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string Repeat(char c, int count)
{
    return std::string(std::size_t(count), c);
}

// Encodes the picture as JPEG in memory and keeps only the first part of the bytes, `kept` being a
// fraction from 0 to 1: of 1000 bytes, 0.8 keeps the first 800. The header at the front survives,
// while the end of the image data and the end marker are cut off.
std::string TruncatedJpeg(const cv::Mat& picture, double kept)
{
    std::vector<uchar> bytes;
    cv::imencode(".jpg", picture, bytes);
    return std::string(bytes.begin(), bytes.begin() + std::ptrdiff_t(double(bytes.size()) * kept));
}

// The warning for an answer wider than the game's answer box; how much shows depends on
// the desktop's font, which the game's own measure gives.
std::string WiderThanTheBox(int line, int question, int answer, const std::string& text)
{
    // The count of characters is used below as a count of bytes in substr. The two agree because
    // the texts passed here are plain ASCII; an accented letter in UTF-8 would take two bytes and
    // could be cut in half.
    const int shown = AnswerCharactersShown(text);
    // Bounds on the measure itself: the expected line is built from the same measure as the check
    // uses, so a measure gone wrong would otherwise agree with itself. EXPECT is used because
    // ASSERT can only return from a function that returns void.
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 30);
    return "avviso: Config/Config.txt:" + std::to_string(line) + ": domanda " + std::to_string(question) +
           ": la risposta " + std::to_string(answer) + " è più larga del riquadro del gioco, che ne mostra solo \"" +
           text.substr(0, std::size_t(shown)) + "\"";
}

// One row of the table: how to spoil a good quiz and what the check must then say. The test calls
// `make` on a fresh quiz first and `expected` afterwards.
struct Fault
{
    // Shown in the trace of a failure, and also the key under which TypedFaults() lists the kinds
    // of the same row.
    const char* what;
    std::function<void(PlayableQuiz&)> make;
    // The expected lines, made once the folder is there (some depend on its pictures).
    std::function<std::vector<std::string>()> expected;
    // 0 when the expected lines are none or only "avviso", 1 as soon as one of them is an
    // "errore".
    int status;
};

// Shared by the row that writes it as q6.png and by that row's expected line, which works out the
// first threshold from the same pixels. The number in the message thus follows the picture if it
// is changed.
const cv::Mat kStep = StepPicture(cv::Size(200, 125), 40);

std::vector<Fault> Faults()
{
    return {
        {"nothing wrong", [](PlayableQuiz&) {}, [] { return std::vector<std::string>{}; }, 0},
        {"a line of 49 characters before CR LF reads whole",
         [](PlayableQuiz& quiz) {
             quiz.lines[11] = Repeat('x', 49);
             quiz.lines[14] = Repeat('x', 49);
             quiz.WriteCatalogue();
         },
         [] { return std::vector<std::string>{WiderThanTheBox(12, 3, 1, Repeat('x', 49))}; }, 0},
        {"an answer wider than the game's answer box",
         [](PlayableQuiz& quiz) {
             quiz.lines[8] = "Un tessuto al microscopio elettronico";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 WiderThanTheBox(9, 2, 3, "Un tessuto al microscopio elettronico")};
         },
         0},
        {"a line of 50 characters",
         [](PlayableQuiz& quiz) {
             // One character over the limit of 49, against the row above that sits exactly on it.
             quiz.lines[11] = Repeat('x', 50);
             quiz.WriteCatalogue();
         },
         [] {
             // Two findings for one line: the error for its length, then the width warning for the
             // 49 characters that the game does read. The lines from 13 on count as empty, but no
             // further finding is expected for each of them.
             return std::vector<std::string>{
                 "errore: Config/Config.txt:12: riga di 50 caratteri, più di 49: il gioco ne legge solo i "
                 "primi 49 e trova vuote le righe da 13 a 50",
                 WiderThanTheBox(12, 3, 1, Repeat('x', 49))};
         },
         1},
        {"fewer than 50 lines: the game never ends",
         [](PlayableQuiz& quiz) {
             // Four whole questions and three lines of the fifth. With so few lines the game never
             // ends, which gets another message than the 47 lines of the next row.
             quiz.lines.resize(23);
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "errore: Config/Config.txt: solo 23 righe, meno delle 50 di dieci domande: il gioco non "
                 "finisce mai, finché il giocatore non preme Stop"};
         },
         1},
        {"47 lines: the game ends on lines that are missing",
         [](PlayableQuiz& quiz) {
             // Nine whole questions and two lines of the tenth: still short of 50, but here the
             // game does come to an end.
             quiz.lines.resize(47);
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{"errore: Config/Config.txt: solo 47 righe, meno delle 50 di "
                                             "dieci domande: le ultime domande leggono righe che mancano"};
         },
         1},
        {"no catalogue", [](PlayableQuiz& quiz) { quiz.Remove("Config.txt"); },
         [] {
             return std::vector<std::string>{
                 "errore: Config/Config.txt: catalogo mancante: la partita non può iniziare"};
         },
         1},
        {"no Config folder, only its files",
         [](PlayableQuiz& quiz) {
             // Moves each file up beside Config, as if the player had pointed at the data
             // themselves. The folder has to be emptied first, since fs::remove refuses a
             // directory that still holds something.
             for (const auto& entry : fs::directory_iterator(quiz.Config()))
                 fs::rename(entry.path(), quiz.Config().parent_path() / entry.path().filename());
             fs::remove(quiz.Config());
         },
         [] {
             return std::vector<std::string>{"errore: Config: cartella dei dati mancante: il gioco non trova "
                                             "il quiz e chiede di sceglierne un altro; va "
                                             "indicata la cartella che contiene Config, non Config stessa"};
         },
         1},
        {"a correct answer that differs in letter case",
         [](PlayableQuiz& quiz) {
             // The byte E8 is è in Windows-1252, the encoding of the quiz's own catalogue. The
             // findings are in UTF-8, so the expected line has the same letter as two bytes.
             quiz.lines[9] = "caff\xe8";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{"errore: Config/Config.txt:10: domanda 2: la risposta esatta "
                                             "\"caffè\" non è, byte per byte, nessuna delle tre risposte: "
                                             "nessuna risposta vale come esatta; somiglia alla risposta 2 "
                                             "\"Caffè\" (maiuscole/minuscole)"};
         },
         1},
        {"a correct answer with a trailing blank",
         [](PlayableQuiz& quiz) {
             // Only the trailing blank differs from the first answer. The comparison is byte by
             // byte, so it is enough to leave the question without a correct answer; the hint
             // names the cause as "spazi".
             quiz.lines[4] = "Risposta 0a ";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "errore: Config/Config.txt:5: domanda 1: la risposta esatta \"Risposta 0a \" non è, byte "
                 "per byte, nessuna delle tre risposte: "
                 "nessuna risposta vale come esatta; somiglia alla risposta 1 \"Risposta 0a\" (spazi)"};
         },
         1},
        {"a correct answer that differs in its accents",
         [](PlayableQuiz& quiz) {
             // E9 is é where the answer has è, E8: one byte apart, with letter case and blanks
             // equal, so the hint names accents alone.
             quiz.lines[9] = "Caff\xe9";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "errore: Config/Config.txt:10: domanda 2: la risposta esatta \"Caffé\" non è, byte per "
                 "byte, nessuna delle tre risposte: "
                 "nessuna risposta vale come esatta; somiglia alla risposta 2 \"Caffè\" (accenti)"};
         },
         1},
        {"a correct answer that differs in accents, letter case and blanks",
         [](PlayableQuiz& quiz) {
             // All three differences at once, which must still lead to the same near answer, with
             // the causes joined in one list.
             quiz.lines[9] = "caff\xe9 ";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{"errore: Config/Config.txt:10: domanda 2: la risposta esatta "
                                             "\"caffé \" non è, byte per byte, nessuna delle tre risposte: "
                                             "nessuna risposta vale come esatta; somiglia alla risposta 2 "
                                             "\"Caffè\" (maiuscole/minuscole, spazi e accenti)"};
         },
         1},
        {"a long line hides no later fault, and findings come in line order",
         [](PlayableQuiz& quiz) {
             quiz.lines[47] = Repeat('x', 51);
             quiz.lines[9] = "Caff\xe8 ";
             quiz.lines[14] = "Risposta 2x";
             quiz.Remove("q3.png");
             quiz.Write("q8.png", "non è un'immagine");
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "errore: Config/Config.txt:10: domanda 2: la risposta esatta \"Caffè \" non è, byte per "
                 "byte, nessuna delle tre risposte: "
                 "nessuna risposta vale come esatta; somiglia alla risposta 2 \"Caffè\" (spazi)",
                 "errore: Config/Config.txt:15: domanda 3: la risposta esatta \"Risposta 2x\" non è, byte "
                 "per byte, nessuna delle tre "
                 "risposte: nessuna risposta vale come esatta",
                 "errore: Config/Config.txt:16: domanda 4: immagine \"q3.png\" non trovata: l'area "
                 "dell'immagine resta vuota",
                 "errore: Config/Config.txt:48: riga di 51 caratteri, più di 49: il gioco ne legge solo i "
                 "primi 49 e trova vuote le righe da 49 a 50",
                 WiderThanTheBox(48, 10, 2, Repeat('x', 49)),
                 "errore: Config/q8.png: domanda 9: formato non riconosciuto (il gioco legge BMP, JPEG, PNG, "
                 "TIFF, PBM/PGM/PPM, Sun raster e "
                 "JPEG 2000); l'area dell'immagine resta vuota"};
         },
         1},
        {"a catalogue far larger than the game reads",
         [](PlayableQuiz& quiz) { quiz.Write("Config.txt", Repeat('x', 3 << 20)); },
         [] {
             // The file is one line of 3 << 20, that is 3145728, characters without a line end.
             // The message says "oltre 1048576", which is 1 << 20, and not the true length. No
             // empty lines are named either, as no line follows the first.
             return std::vector<std::string>{"errore: Config/Config.txt:1: riga di oltre 1048576 caratteri, "
                                             "più di 49: il gioco ne legge solo i primi 49"};
         },
         1},
        {"a catalogue that is a folder",
         [](PlayableQuiz& quiz) {
             // The file has to go first, since a folder cannot be created under a name already
             // taken.
             quiz.Remove("Config.txt");
             fs::create_directory(quiz.Config() / "Config.txt");
         },
         [] {
             return std::vector<std::string>{"errore: Config/Config.txt: catalogo che è una cartella, non un "
                                             "file: la partita non può iniziare"};
         },
         1},
        {"lines past the fiftieth, however long, are never read",
         [](PlayableQuiz& quiz) {
             quiz.lines.resize(50);
             quiz.lines.insert(quiz.lines.end(), 10, Repeat('x', 80));
             quiz.WriteCatalogue();
         },
         [] { return std::vector<std::string>{}; }, 0},
        {"a catalogue that is a FIFO",
         [](PlayableQuiz& quiz) {
             quiz.Remove("Config.txt");
             // Opening a FIFO to read in the usual blocking way waits for a writer, and this test
             // has none: a check that opened the catalogue without looking at what it is would
             // hang here instead of failing.
             mkfifo((quiz.Config() / "Config.txt").c_str(), 0600);
         },
         [] {
             return std::vector<std::string>{"errore: Config/Config.txt: catalogo che è una FIFO (pipe con "
                                             "nome), non un file: la partita non può iniziare"};
         },
         1},
        {"a correct answer like none",
         [](PlayableQuiz& quiz) {
             // Unlike the rows above, this text resembles none of the three answers, so the
             // message must end without the "somiglia" hint.
             quiz.lines[4] = "Altro";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{"errore: Config/Config.txt:5: domanda 1: la risposta esatta "
                                             "\"Altro\" non è, byte per byte, nessuna delle tre risposte: "
                                             "nessuna risposta vale come esatta"};
         },
         1},
        {"two equal answers",
         [](PlayableQuiz& quiz) {
             quiz.lines[23] = quiz.lines[21];
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "avviso: Config/Config.txt:24: domanda 5: le risposte 1 e 3 sono uguali (\"Risposta 4a\")"};
         },
         0},
        {"an icon, far smaller than the area",
         [](PlayableQuiz& quiz) { WritePicture(quiz, "q0.png", QuizPicture(cv::Size(64, 64), 0)); },
         [] {
             // The area is 353×220, and the tighter axis gives 220 / 64, about 3.4: the message
             // tells it as 3 times.
             return std::vector<std::string>{"avviso: Config/q0.png: domanda 1: immagine di 64×64, molto più "
                                             "piccola dell'area di 353×220: il gioco la "
                                             "ingrandisce 3 volte e la mostra a quadretti"};
         },
         0},
        {"two empty answers",
         [](PlayableQuiz& quiz) {
             // Two empty answers are equal too, but must give this one finding only, without a
             // second one for equal answers.
             quiz.lines[21] = quiz.lines[23] = "";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "avviso: Config/Config.txt:24: domanda 5: le risposte 1 e 3 sono entrambe vuote"};
         },
         0},
        {"a picture that is not there", [](PlayableQuiz& quiz) { quiz.Remove("q3.png"); },
         [] {
             // A name that leads nowhere is told at its catalogue line, 16, while a file that is
             // found but cannot be decoded is told under its own name, as in the rows for pictures
             // further down.
             return std::vector<std::string>{"errore: Config/Config.txt:16: domanda 4: immagine \"q3.png\" "
                                             "non trovata: l'area dell'immagine resta vuota"};
         },
         1},
        {"a picture name outside the folder",
         [](PlayableQuiz& quiz) {
             // One backslash in the catalogue, written twice for C++. It has to count as a folder
             // separator, as on Windows: otherwise the name would merely be told as not found.
             quiz.lines[15] = "..\\q3.png";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "errore: Config/Config.txt:16: domanda 4: immagine \"..\\q3.png\" rifiutata: il nome è "
                 "assoluto, esce dalla cartella Config "
                 "o non indica un file; l'area dell'immagine resta vuota"};
         },
         1},
        {"a picture that is no picture",
         [](PlayableQuiz& quiz) { quiz.Write("q3.png", "non è un'immagine"); },
         [] {
             return std::vector<std::string>{"errore: Config/q3.png: domanda 4: formato non riconosciuto (il "
                                             "gioco legge BMP, JPEG, PNG, TIFF, PBM/PGM/PPM, Sun raster e "
                                             "JPEG 2000); l'area dell'immagine resta vuota"};
         },
         1},
        {"a picture whose bytes could not hold the size it declares",
         [](PlayableQuiz& quiz) { quiz.Write("q3.png", AsText(PngDeclaring(8000, 8000))); },
         [] {
             // 8000×8000 is 64 million pixels, not over the limit of 64 megapixels, so this
             // picture gets past the limit on size and is refused for its too few bytes. The next
             // row, at 81 million, is refused for the size itself.
             return std::vector<std::string>{
                 "errore: Config/q3.png: domanda 4: immagine che dichiara 8000×8000 pixel, più di quanti i "
                 "byte del file possano "
                 "contenere: non viene decodificata; l'area dell'immagine resta vuota"};
         },
         1},
        {"a picture over 64 megapixels",
         [](PlayableQuiz& quiz) { quiz.Write("q3.png", AsText(PngDeclaring(9000, 9000))); },
         [] {
             return std::vector<std::string>{"errore: Config/q3.png: domanda 4: immagine di 9000×9000, "
                                             "troppo grande: oltre 64 megapixel non viene decodificata; "
                                             "l'area dell'immagine resta vuota"};
         },
         1},
        {"a progressive JPEG with more scans than the decoder takes",
         [](PlayableQuiz& quiz) {
             // The catalogue has to name the new q3.jpg. The old q3.png stays in the folder
             // unused, and no finding is expected for a file that no line names.
             quiz.Write("q3.jpg", AsText(JpegWithScans(400, 300, 500)));
             quiz.lines[15] = "q3.jpg";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{"errore: Config/q3.jpg: domanda 4: immagine illeggibile: il "
                                             "decodificatore JPEG segnala \"scansioni progressive "
                                             "oltre il limite del gioco\"; l'area dell'immagine resta vuota"};
         },
         1},
        {"a picture swapped for a FIFO",
         [](PlayableQuiz& quiz) {
             // Refused at the name, with a finding on the catalogue line: the name exists but does
             // not lead to a regular file. As with the catalogue, a plain blocking open would hang
             // here.
             quiz.Remove("q3.png");
             ::mkfifo((quiz.Config() / "q3.png").c_str(), 0600);
         },
         [] {
             return std::vector<std::string>{"errore: Config/Config.txt:16: domanda 4: immagine \"q3.png\" "
                                             "rifiutata: il nome è assoluto, esce dalla cartella Config "
                                             "o non indica un file; l'area dell'immagine resta vuota"};
         },
         1},
        {"a picture too large to be drawn",
         [](PlayableQuiz& quiz) {
             // Only 120000 pixels, far below 64 megapixels, so the limit on the side, 10000, is
             // the one that refuses it.
             const std::vector<unsigned char> bytes = PngDeclaring(12000, 10);
             quiz.Write("q3.png", std::string(bytes.begin(), bytes.end()));
         },
         [] {
             return std::vector<std::string>{"errore: Config/q3.png: domanda 4: immagine di 12000×10, troppo "
                                             "grande: un lato di 10000 pixel o più non viene mai disegnato; "
                                             "l'area dell'immagine resta vuota"};
         },
         1},
        {"a truncated JPEG, completed in grey",
         [](PlayableQuiz& quiz) {
             // Four fifths of the file is enough for the decoder to give a picture, so this is a
             // warning and the status stays 0, unlike the pictures that cannot be decoded at all.
             quiz.Write("q3.jpg", TruncatedJpeg(QuizPicture(cv::Size(200, 125), 3), 0.8));
             quiz.lines[15] = "q3.jpg";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "avviso: Config/q3.jpg: domanda 4: il decodificatore JPEG segnala \"Premature end of JPEG "
                 "file\" e un altro avviso: l'immagine è decodificata solo in parte"};
         },
         0},
        {"an outline empty at 300", [](PlayableQuiz& quiz) { WritePicture(quiz, "q6.png", kStep); },
         [] {
             // The threshold comes from the picture written, not from a number fixed here, so the
             // line holds whatever level the step's edge reaches.
             return std::vector<std::string>{"avviso: Config/q6.png: domanda 7: a 300 il contorno è vuoto: "
                                             "il giocatore vede l'area nera finché non abbassa l'aiuto a " +
                                             std::to_string(FirstEdgeThreshold(kStep))};
         },
         0},
        {"an outline complete at 300",
         [](PlayableQuiz& quiz) {
             // cv::Mat takes rows before columns, so this is 200 wide and 125 high, as kStep is.
             // Black against white gives edges of full contrast, which are all there at 300
             // already.
             cv::Mat frame(125, 200, CV_8UC3, cv::Scalar::all(0));
             frame(cv::Rect(40, 25, 120, 75)).setTo(cv::Scalar(255, 255, 255));
             WritePicture(quiz, "q6.png", frame);
         },
         [] {
             return std::vector<std::string>{"avviso: Config/q6.png: domanda 7: a 300 si vede già il 100% "
                                             "del contorno: l'aiuto serve a poco"};
         },
         0},
        {"a picture far larger than the area",
         [](PlayableQuiz& quiz) { WritePicture(quiz, "q6.png", QuizPicture(cv::Size(1600, 1000), 6)); },
         [] {
             // The suggested size keeps the picture's proportions at the area's width: 353 × 1000
             // / 1600 is 220.6, rounded to 221, one row more than the area has.
             return std::vector<std::string>{"avviso: Config/q6.png: domanda 7: immagine di 1600×1000, molto "
                                             "più grande dell'area di 353×220: ridotta, il contorno "
                                             "si assottiglia; dimensione consigliata 353×221"};
         },
         0},
        {"a picture name found only through letter case",
         [](PlayableQuiz& quiz) {
             quiz.lines[15] = "Q3.PNG";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "avviso: Config/Config.txt:16: domanda 4: immagine \"Q3.PNG\" trovata solo come "
                 "\"Config/q3.png\", ignorando "
                 "maiuscole/minuscole, la codifica Windows o spazi e punti finali"};
         },
         0},
        {"a picture name in Windows-1252 for a file named in UTF-8",
         [](PlayableQuiz& quiz) {
             // The same è, one byte E8 in the catalogue and two bytes C3 A8 in the file's name.
             // The match counts as exact, so no finding is expected, not even a warning.
             fs::rename(quiz.Config() / "q3.png", quiz.Config() / "caff\xc3\xa8.png");
             quiz.lines[15] = "caff\xe8.png";
             quiz.WriteCatalogue();
         },
         [] { return std::vector<std::string>{}; }, 0},
        {"accented picture names written exactly in a UTF-8 catalogue",
         [](PlayableQuiz& quiz) {
             const char* names[] = {"caff\xc3\xa8.png", "citt\xc3\xa0.png", "perch\xc3\xa9.png"};
             for (int k = 0; k < 3; ++k) {
                 // The rename has to come before the next line, which overwrites the old name in
                 // `lines`. With k from 0 to 2, the index 5 * k gives 0, 5 and 10, the picture
                 // names of the first three questions.
                 fs::rename(quiz.Config() / quiz.lines[std::size_t(5 * k)], quiz.Config() / names[k]);
                 quiz.lines[std::size_t(5 * k)] = names[k];
             }
             // The quiz's own "Caffè" has è as the single byte E8, which is not valid UTF-8. Both
             // lines are rewritten so that the whole catalogue reads as UTF-8, and both alike so
             // that the correct answer still matches.
             quiz.lines[7] = quiz.lines[9] = "Caff\xc3\xa8";
             quiz.WriteCatalogue();
         },
         [] { return std::vector<std::string>{}; }, 0},
        {"a UTF-8 name that differs in letter case is still a near miss",
         [](PlayableQuiz& quiz) {
             // File and catalogue agree in encoding here and differ only in the capital C, so the
             // warning must come from letter case alone.
             fs::rename(quiz.Config() / "q3.png", quiz.Config() / "caff\xc3\xa8.png");
             quiz.lines[15] = "Caff\xc3\xa8.png";
             quiz.lines[7] = quiz.lines[9] = "Caff\xc3\xa8";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "avviso: Config/Config.txt:16: domanda 4: immagine \"Caffè.png\" trovata solo come "
                 "\"Config/caffè.png\", ignorando "
                 "maiuscole/minuscole, la codifica Windows o spazi e punti finali"};
         },
         0},
        {"a UTF-8 catalogue with a character that Windows-1252 lacks",
         [](PlayableQuiz& quiz) {
             quiz.lines[7] = "\xce\xa9mega";
             quiz.lines[6] = "Caff\xc3\xa8";
             quiz.lines[9] = "Caff\xc3\xa8";
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{"avviso: Config/Config.txt:8: testo in UTF-8 con caratteri che "
                                             "Windows-1252 non ha: il gioco li mostra come \"?\""};
         },
         0},
        {"a byte-order mark before Windows-1252 text",
         [](PlayableQuiz& quiz) {
             // The three bytes EF BB BF announce UTF-8, but the E8 bytes further down make the
             // text invalid as such. Read in Windows-1252 the three bytes are ï»¿ and become part
             // of the first picture's name, hence the second finding, an error, on the same line.
             quiz.lines[0] = "\xef\xbb\xbf" + quiz.lines[0];
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{
                 "avviso: Config/Config.txt:1: inizia con il segno UTF-8 dell'ordine dei byte, ma il resto "
                 "non è UTF-8 valido: il gioco "
                 "lo legge in Windows-1252 e i tre byte restano in testa alla prima riga",
                 "errore: Config/Config.txt:1: domanda 1: immagine \"ï»¿q0.png\" non trovata: l'area "
                 "dell'immagine resta vuota"};
         },
         1},
        {"a NUL byte in an answer",
         [](PlayableQuiz& quiz) {
             // The length is given because a string made from a plain literal would end at the
             // NUL: 11 characters, the NUL and 5 more make 17. What is left before the NUL still
             // equals the correct answer, so no error is expected.
             quiz.lines[1] = std::string("Risposta 0a\0resto", 17);
             quiz.WriteCatalogue();
         },
         [] {
             return std::vector<std::string>{"avviso: Config/Config.txt:2: un byte NUL chiude il testo della "
                                             "riga: il gioco non ne legge il resto"};
         },
         0},
        {"a Ctrl-Z inside the instructions",
         [](PlayableQuiz& quiz) {
             // The blank after \x1a also ends the escape, which in C++ takes in as many
             // hexadecimal digits as follow. The byte stands in the second line, which is the line
             // number that the finding gives.
             quiz.Write("Istruzioni.txt", "Prima riga\r\nSeconda\x1a riga\r\nTerza\r\n");
         },
         [] {
             return std::vector<std::string>{"avviso: Config/Istruzioni.txt:2: un Ctrl-Z chiude qui il "
                                             "testo, come su Windows: il gioco non legge quello che segue"};
         },
         0},
        {"the other files missing",
         [](PlayableQuiz& quiz) {
             // Seven files, none of which the game needs to run: each gives a warning that says
             // what the player gets instead, in this same order, and the status stays 0.
             for (const char* name : {"intro.jpeg", "OK.JPG", "NO.JPG", "WAIT.JPG", "OK.wav", "NO.wav", "Istruzioni.txt"})
                 quiz.Remove(name);
         },
         [] {
             return std::vector<std::string>{
                 "avviso: Config/intro.jpeg: manca: all'avvio la finestra d'apertura resta vuota",
                 "avviso: Config/OK.JPG: manca: dopo una risposta esatta l'area del risultato non cambia",
                 "avviso: Config/NO.JPG: manca: dopo una risposta sbagliata l'area del risultato non cambia",
                 "avviso: Config/WAIT.JPG: manca: dopo ogni risposta l'area del risultato mostra l'immagine "
                 "intera della domanda",
                 "avviso: Config/OK.wav: manca: una risposta esatta suona il suono predefinito del sistema",
                 "avviso: Config/NO.wav: manca: una risposta sbagliata suona il suono predefinito del "
                 "sistema",
                 "avviso: Config/Istruzioni.txt: manca: il pulsante Istruzioni mostra \"Istruzioni non "
                 "disponibili\""};
         },
         0},
        {"a result picture and a sound that cannot be read",
         [](PlayableQuiz& quiz) {
             // Both files are there but broken. The finding says "illeggibile" in place of
             // "manca", with the same consequence as when the file is not there at all.
             quiz.Write("NO.JPG", "JFIF?");
             quiz.Write("OK.wav", "RIFF....WAVEfmt ");
         },
         [] {
             return std::vector<std::string>{
                 "avviso: Config/NO.JPG: immagine illeggibile: dopo una risposta sbagliata l'area del "
                 "risultato non cambia",
                 "avviso: Config/OK.wav: suono illeggibile (Error in WAV file. No 'data' chunk marker.): una "
                 "risposta esatta suona il suono predefinito del sistema"};
         },
         0},
    };
}
} // namespace

// The pictures studied at once follow the cores this process may run on, and stay at four
// on a machine of many: each camera photo holds a hundred megabytes while it is studied.
TEST(CheckFolder_Studies, AsManyAtOnceAsTheUsableCoresAndNoMoreThanFour)
{
    // Process id 0 means the calling thread. The set is kept whole, since it is also what must be
    // put back at the end.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(StudiesAtOnce(), std::size_t(std::min(CPU_COUNT(&all), 4)));
    cpu_set_t first;
    CPU_ZERO(&first);
    // Looks for the first core in the allowed set instead of taking core 0, which may lie outside
    // it, for example in a container; setting a core that is not allowed would fail.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &first);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof first, &first), 0);
    // EXPECT and not ASSERT, so that a failure here still reaches the next line.
    EXPECT_EQ(StudiesAtOnce(), 1u);
    // Without this, the tests that follow in the same process would stay on one core, and so would
    // the threads that they start.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

// Each row gets a new quiz, so that no fault meets another's. `make` must run before `expected`
// and before the check, and the checks are EXPECT so that one failing row does not hide the rest.
TEST(CheckCommand_Folder, EachFaultIsToldOnItsOwnLineWithItsStatus)
{
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.what);
        PlayableQuiz quiz;
        fault.make(quiz);
        const CheckRun run = Check({quiz.Base().string()});
        EXPECT_EQ(run.lines, fault.expected());
        EXPECT_EQ(run.status, fault.status);
        // Errors in the quiz are results, not failures of the command, and leave the error stream
        // empty.
        EXPECT_EQ(run.err, "");
    }
}

namespace
{
// What each finding is about, as a program reads it: its kind and its question, set where
// the check makes it, whatever its text says.
struct Typed
{
    FindingKind kind;
    // Counted from 0, so "domanda 4" in the text is 3 here; empty for what belongs to no question,
    // such as the folder, the catalogue or a sound.
    std::optional<int> question;
    bool operator==(const Typed& other) const { return kind == other.kind && question == other.question; }
};

// GoogleTest finds this through the namespace of Typed and uses it when a comparison fails;
// without it the values would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Typed& typed)
{
    out << "kind " << int(typed.kind) << " question ";
    return typed.question ? out << *typed.question : out << "none";
}

// The findings as the command would word them, for tests that call CheckFolder directly and so
// have no output to split.
std::vector<std::string> Lines(const FolderCheck& check)
{
    std::vector<std::string> lines;
    for (const Finding& finding : check.findings.All())
        lines.push_back(FormatFinding(finding));
    return lines;
}

// Keeps the order of the findings and drops their text, so comparing the result also checks the
// order.
std::vector<Typed> TypesOf(const FolderCheck& check)
{
    std::vector<Typed> typed;
    for (const Finding& finding : check.findings.All())
        typed.push_back({finding.kind, finding.question});
    return typed;
}

const std::optional<int> kNone;

// Every fault of the table above, and the few its lines cannot show: what it finds, by kind
// and question, in the order of its lines.
std::map<std::string, std::vector<Typed>> TypedFaults()
{
    using K = FindingKind;
    // One for each file that the row removes: four pictures, two sounds and the instructions. The
    // parentheses ask for seven copies of the one value.
    const std::vector<Typed> otherFilesMissing(7, Typed{K::OtherFile, kNone});
    return {
        {"nothing wrong", {}},
        {"a line of 49 characters before CR LF reads whole", {{K::Answer, 2}}},
        {"an answer wider than the game's answer box", {{K::Answer, 1}}},
        {"a line of 50 characters", {{K::Lines, 2}, {K::Answer, 2}}},
        {"fewer than 50 lines: the game never ends", {{K::Lines, kNone}}},
        {"47 lines: the game ends on lines that are missing", {{K::Lines, kNone}}},
        {"no catalogue", {{K::Catalogue, kNone}}},
        {"no Config folder, only its files", {{K::Folder, kNone}}},
        {"a correct answer that differs in letter case", {{K::Answer, 1}}},
        {"a correct answer with a trailing blank", {{K::Answer, 0}}},
        {"a correct answer that differs in its accents", {{K::Answer, 1}}},
        {"a correct answer that differs in accents, letter case and blanks", {{K::Answer, 1}}},
        {"a long line hides no later fault, and findings come in line order",
         {{K::Answer, 1},
          {K::Answer, 2},
          {K::PictureName, 3},
          {K::Lines, 9},
          {K::Answer, 9},
          {K::PictureFile, 8}}},
        {"a catalogue far larger than the game reads", {{K::Lines, 0}}},
        {"a catalogue that is a folder", {{K::Catalogue, kNone}}},
        {"lines past the fiftieth, however long, are never read", {}},
        {"a catalogue that is a FIFO", {{K::Catalogue, kNone}}},
        {"a correct answer like none", {{K::Answer, 0}}},
        {"two equal answers", {{K::Answer, 4}}},
        {"two empty answers", {{K::Answer, 4}}},
        {"an icon, far smaller than the area", {{K::TooSmall, 0}}},
        {"a picture that is not there", {{K::PictureName, 3}}},
        {"a picture name outside the folder", {{K::PictureName, 3}}},
        {"a picture that is no picture", {{K::PictureFile, 3}}},
        {"a picture whose bytes could not hold the size it declares", {{K::PictureFile, 3}}},
        {"a picture over 64 megapixels", {{K::PictureFile, 3}}},
        {"a progressive JPEG with more scans than the decoder takes", {{K::PictureFile, 3}}},
        {"a picture swapped for a FIFO", {{K::PictureName, 3}}},
        {"a picture too large to be drawn", {{K::PictureFile, 3}}},
        {"a truncated JPEG, completed in grey", {{K::Decoder, 3}}},
        {"an outline empty at 300", {{K::BlackStart, 6}}},
        {"an outline complete at 300", {{K::NearlyWholeAt300, 6}}},
        {"a picture far larger than the area", {{K::TooLarge, 6}}},
        {"a picture name found only through letter case", {{K::PictureName, 3}}},
        {"a picture name in Windows-1252 for a file named in UTF-8", {}},
        {"accented picture names written exactly in a UTF-8 catalogue", {}},
        {"a UTF-8 name that differs in letter case is still a near miss", {{K::PictureName, 3}}},
        {"a UTF-8 catalogue with a character that Windows-1252 lacks", {{K::TextEncoding, 1}}},
        {"a byte-order mark before Windows-1252 text", {{K::TextEncoding, 0}, {K::PictureName, 0}}},
        {"a NUL byte in an answer", {{K::TextEncoding, 0}}},
        {"a Ctrl-Z inside the instructions", {{K::TextEncoding, kNone}}},
        {"the other files missing", otherFilesMissing},
        {"a result picture and a sound that cannot be read", {{K::OtherFile, kNone}, {K::OtherFile, kNone}}},
    };
}
} // namespace

// Runs the rows of Faults() again, this time on CheckFolder itself, so the kinds are checked apart
// from the wording. Rows are looked up by their title, and a new row needs its entry in
// TypedFaults() as well.
TEST(CheckFolder_Findings, EachFindingCarriesItsKindAndQuestion)
{
    const std::map<std::string, std::vector<Typed>> typed = TypedFaults();
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.what);
        PlayableQuiz quiz;
        fault.make(quiz);
        // ASSERT stops here with a clear message, as at() on the next line would throw for a title
        // that has no entry.
        ASSERT_TRUE(typed.count(fault.what)) << "a fault of the table without its kinds";
        EXPECT_EQ(TypesOf(CheckFolder(quiz.Base().string())), typed.at(fault.what));
    }
}

// The kinds that the table's lines leave out: names found only as others, a start that
// lights a few pixels or none, a package that does not open.
TEST(CheckFolder_Findings, NearNamesStartsAndPackagesCarryTheirKinds)
{
    using K = FindingKind;
    // These rows only have kinds, with no text or status to expect, and so stand apart from
    // Faults().
    const struct
    {
        const char* what;
        std::function<void(PlayableQuiz&)> make;
        std::vector<Typed> typed;
    } cases[] = {
        {"the catalogue found only in other letter case",
         [](PlayableQuiz& quiz) { fs::rename(quiz.Config() / "Config.txt", quiz.Config() / "config.TXT"); },
         {{K::Catalogue, kNone}}},
        {"a sound found only in other letter case",
         [](PlayableQuiz& quiz) { fs::rename(quiz.Config() / "OK.wav", quiz.Config() / "ok.WAV"); },
         {{K::OtherFile, kNone}}},
        {"a dull photo, black at 300",
         [](PlayableQuiz& quiz) {
             WritePicture(quiz, "q2.png", DullPhoto({700, 500}));
         },
         {{K::BlackStart, 2}}},
        {"thin lines that the area's averaging leaves unlit",
         [](PlayableQuiz& quiz) {
             // 3530×2200 is ten times the area in each direction. A line about 2 pixels thick
             // covers about a fifth of a block of 10 rows, so white averaged over black comes to
             // about 51 out of 255: too faint for an outline at the start.
             cv::Mat lines(2200, 3530, CV_8UC3, cv::Scalar(0, 0, 0));
             cv::line(lines, {500, 1100}, {3000, 1100}, cv::Scalar(255, 255, 255), 2);
             WritePicture(quiz, "q2.png", lines);
         },
         {{K::BlackStart, 2}, {K::NearlyWholeAt300, 2}, {K::TooLarge, 2}}},
        {"a few marks, nearly black at 300",
         [](PlayableQuiz& quiz) {
             // Exactly the size of the area, so that no scaling alters the marks and no finding
             // about size joins the two expected. A 3×3 square on a flat grey lights only a few
             // pixels.
             cv::Mat marks(220, 353, CV_8UC3, cv::Scalar(60, 60, 60));
             cv::rectangle(marks, cv::Rect(100, 100, 3, 3), cv::Scalar(250, 250, 250), -1);
             WritePicture(quiz, "q2.png", marks);
         },
         {{K::NearlyBlackStart, 2}, {K::NearlyWholeAt300, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayableQuiz quiz;
        c.make(quiz);
        EXPECT_EQ(TypesOf(CheckFolder(quiz.Base().string())), c.typed);
    }
    // A package goes through CheckPackage but gives back the same type as a folder does, so
    // TypesOf reads it too. The file holds plain text under the package's extension.
    PlayableQuiz quiz;
    quiz.Write("rotto.sagomario", "non è un quiz");
    // Kept in a variable because the commas inside braces would split the macro's arguments on the
    // next line.
    const std::vector<Typed> package = {{K::Package, kNone}};
    EXPECT_EQ(TypesOf(CheckPackage((quiz.Config() / "rotto.sagomario").string())), package);
}

// Each check plays and reads its own folder: two at once, on two threads, each finds its
// own folder's faults and no other's, down to how its game ends.
TEST(CheckFolder_Folders, TwoChecksAtOnceEachFindTheirOwnFolder)
{
    // The two quizzes end differently, one never and one on missing lines, and the second also has
    // a wrong correct answer, so results that slipped from one check into the other would show.
    PlayableQuiz endless;
    endless.lines.resize(23);
    endless.WriteCatalogue();
    PlayableQuiz ending;
    ending.lines.resize(47);
    ending.lines[9] = "caff\xe8";
    ending.WriteCatalogue();
    // Turns a whole check into comparable text: the findings, then for each question its first
    // answer and the number of the right one. The second part catches questions read from the
    // other folder even where the findings agree.
    const auto seen = [](const PlayableQuiz& quiz) {
        const FolderCheck check = CheckFolder(quiz.Base().string());
        std::vector<std::string> seen = Lines(check);
        for (const QuestionRow& row : check.questions)
            seen.push_back(row.answers[0] + " " + std::to_string(row.rightAnswer));
        return seen;
    };
    // The reference, from two checks run one after the other before any thread starts.
    const std::vector<std::string> alone[] = {seen(endless), seen(ending)};
    // If the two were equal, a mix-up between them could not be seen and the rounds below would
    // prove nothing.
    EXPECT_NE(alone[0], alone[1]);
    // Several rounds, because a clash between threads depends on timing and may not show in a
    // single one.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> first;
        std::thread other([&] { first = seen(endless); });
        const std::vector<std::string> second = seen(ending);
        // `first` is written by the other thread, so it may only be read once the join has ended
        // that thread.
        other.join();
        EXPECT_EQ(first, alone[0]);
        EXPECT_EQ(second, alone[1]);
    }
}

TEST(CheckCommand_Folder, CountsErrorsAndWarningsLast)
{
    PlayableQuiz quiz;
    quiz.Remove("q3.png");
    quiz.Remove("OK.JPG");
    quiz.Remove("NO.JPG");
    // The picture of a question is an error, the two result pictures are warnings. The exact text
    // also covers the singular beside the plural.
    EXPECT_EQ(Check({quiz.Base().string()}).count, "1 errore, 2 avvisi");
}

TEST(CheckCommand_Folder, ChecksTheWorkingDirectoryWithoutAFolder)
{
    PlayableQuiz quiz;
    quiz.Remove("q3.png");
    // The working directory belongs to the whole process, so it is put back right after the check
    // and before any assertion, which could otherwise leave the test early and the later tests in
    // this folder.
    const fs::path previous = fs::current_path();
    fs::current_path(quiz.Base());
    const CheckRun run = Check({});
    fs::current_path(previous);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.status, 1);
}

// A command line that cannot be understood, or a folder that does not exist, exits with 2, so that
// a caller can tell it from a quiz with errors, which exits with 1.
TEST(CheckCommand_Usage, WrongCommandLinesExitWithTwo)
{
    PlayableQuiz quiz;
    const struct
    {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "errore: opzione sconosciuta --bogus\n"},
        {{quiz.Base().string(), quiz.Base().string()}, "errore: una cartella sola, non anche " + quiz.Base().string() + "\n"},
        {{quiz.Base().string(), "--sheet"}, "errore: --sheet vuole il nome del foglio da scrivere\n"},
        {{(quiz.Config() / "nessuna").string()}, "errore: " + (quiz.Config() / "nessuna").string() + ": cartella inesistente\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CheckRun run = Check(c.arguments);
        EXPECT_EQ(run.status, 2);
        // No check has taken place, so there must be neither findings nor a count on standard
        // output.
        EXPECT_TRUE(run.lines.empty() && run.count.empty());
        // Only the start is compared, since the usage text that the next line looks for follows
        // the message.
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
        EXPECT_NE(run.err.find("uso: sagomario-check [--sheet FOGLIO.png] [CARTELLA]"), std::string::npos);
    }
}

namespace
{
// Every file under a folder with its bytes; a folder as an empty text.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    // The iterator does not follow links to folders. The test with links relies on this, as one of
    // its links leads to the very folder that holds it and would otherwise be walked again and
    // again.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        // Folders, and links to them, get an empty text: their names are still in the map, so one
        // that appears or disappears changes the result.
        if (entry.is_regular_file())
            bytes << in.rdbuf();
        files[entry.path().lexically_relative(folder).string()] = bytes.str();
    }
    return files;
}
} // namespace

// Takes one snapshot before the runs and compares it after each case, so that a file changed,
// added or lost is told under the sheet that caused it.
TEST(CheckCommand_Sheet, RefusesOrFailsWithoutChangingAnyFile)
{
    PlayableQuiz quiz;
    // Names given to Write start from Config, so "../" puts the file beside that folder.
    quiz.Write("../notes.md", "appunti");
    // A folder under a valid sheet name: the name passes the checks and only the writing itself
    // fails. The last case fails in the writing too, as its parent is a file.
    fs::create_directory(fs::path(quiz.Base()) / "foglio.png");
    const struct
    {
        std::string sheet;
        std::string reason;
    } cases[] = {
        {"Config/Config.txt", "il foglio si scrive solo in PNG o JPEG"},
        {"Config/Istruzioni.txt", "il foglio si scrive solo in PNG o JPEG"},
        {"Config/OK.wav", "il foglio si scrive solo in PNG o JPEG"},
        {"notes.md", "il foglio si scrive solo in PNG o JPEG"},
        {"Config/q3.png", "il foglio non va nella cartella Config"},
        {"Config/../Config/OK.JPG", "il foglio non va nella cartella Config"},
        {"Config/nuovo.jpeg", "il foglio non va nella cartella Config"},
        {"foglio.png", "impossibile scrivere il foglio"},
        {"notes.md/foglio.png", "impossibile scrivere il foglio"},
    };
    const auto before = Snapshot(quiz.Base());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const CheckRun run = Check({"--sheet", (fs::path(quiz.Base()) / c.sheet).string(), quiz.Base()});
        EXPECT_EQ(run.status, 1);
        // Exactly one line, so a refused sheet does not bring the usage text with it, and its
        // status is 1 and not 2.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
        EXPECT_EQ(run.err.rfind("errore: ", 0), 0u);
        // Config/Config.txt breaks both rules, the format and the place, and is expected to be
        // told for its format.
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(quiz.Base()), before);
    }
}

TEST(CheckCommand_Sheet, ReplacesAnEarlierSheetWholeInTheFormatOfItsName)
{
    PlayableQuiz quiz;
    for (const char* name : {"foglio.png", "foglio.JPG"}) {
        SCOPED_TRACE(name);
        const fs::path sheet = fs::path(quiz.Base()) / name;
        // Text that is no picture, so that the reading below can only succeed if the old content
        // has been replaced.
        quiz.Write(std::string("../") + name, "il foglio di prima");
        const CheckRun run = Check({"--sheet", sheet.string(), quiz.Base()});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const cv::Mat drawn = cv::imread(sheet.string());
        EXPECT_FALSE(drawn.empty());
        std::ifstream in(sheet, std::ios::binary);
        char magic[2] = {};
        // The first two bytes tell the format that was really written: 89 and "P" open a PNG, FF
        // D8 a JPEG. The upper-case .JPG must give a JPEG as the lower-case form would.
        in.read(magic, 2);
        EXPECT_EQ(std::string(magic, 2), std::string(name).find(".png") != std::string::npos ? "\x89P" : "\xff\xd8");
    }
    // Nothing is left beside the sheets but the sheets.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(quiz.Base()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. Sorting by bytes puts capitals first, hence
    // "foglio.JPG" before "foglio.png".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Config", "foglio.JPG", "foglio.png"}));
}

// The game finds its Config folder in any letter case, and a link leads to it as well as
// its own name does.
TEST(CheckCommand_Sheet, RefusedInsideConfigInAnyLetterCaseAndThroughLinks)
{
    for (const std::string config : {"config", "CONFIG", "cOnFiG"}) {
        PlayableQuiz quiz;
        const fs::path base = quiz.Base();
        // From here on the folder is reached as base / config, because its name is no longer the
        // one that the quiz was made with.
        fs::rename(base / "Config", base / config);
        fs::create_directory_symlink(base / config, base / "collegamento");
        // The target is relative to the folder that holds the link, so "qui" leads back to that
        // same folder, and qui/config is Config by a longer way.
        fs::create_directory_symlink(".", base / "qui");
        const auto before = Snapshot(base);
        // A picture already there, a new one, one through a link to Config itself and one through
        // a link further up the path. Comparing the names as written would miss the last two.
        for (const std::string& sheet : std::vector<std::string>{config + "/q3.png", config + "/nuovo.jpg",
                                                                  "collegamento/nuovo.png",
                                        "qui/" + config + "/nuovo.png"}) {
            SCOPED_TRACE(sheet);
            const CheckRun run = Check({"--sheet", (base / sheet).string(), base.string()});
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("il foglio non va nella cartella Config"), std::string::npos) << run.err;
            EXPECT_EQ(Snapshot(base), before);
        }
    }
}

namespace
{

// The program's output run as `nobody` when the tests run as root, as is; nothing when it
// cannot be run so.
std::optional<std::string> RunUnprivileged(const fs::path& folder)
{
    // The error stream joins the output, so that a complaint from setpriv or from the shell comes
    // back in the same text and the caller can recognise it.
    std::string command = "'" SAGOMARIO_CHECK "' '" + folder.string() + "' 2>&1";
    if (::geteuid() == 0)
        command = "setpriv --reuid=nobody --regid=nogroup --clear-groups " + command;
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    // Reads until the program closes its output; only then does pclose wait for it to end.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;)
        out.append(buffer, n);
    // Only a failure of pclose itself counts as not run. The exit status is left out, as the
    // program is expected to exit with 1 for the error it reports.
    return ::pclose(child) == -1 ? std::nullopt : std::optional<std::string>(out);
}

} // namespace

// A catalogue that its reader may not read: root reads any file, so the program runs as
// nobody.
TEST(CheckCommand_Permissions, AnUnreadableCatalogueIsToldAsSuch)
{
    PlayableQuiz quiz;
    // Every folder down to the quiz's must let nobody through.
    for (fs::path at = quiz.Base(); at != at.root_path(); at = at.parent_path())
        if (at.string().rfind(fs::temp_directory_path().string(), 0) == 0 && at != fs::temp_directory_path())
            fs::permissions(at, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                    fs::perms::group_read | fs::perms::others_read);
    // Others may list and enter the folder, so that the catalogue is found and only reading it
    // fails.
    fs::permissions(quiz.Config(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // No permission for anyone, the owner included, so the test also holds when it runs as an
    // ordinary user without setpriv.
    fs::permissions(quiz.Config() / "Config.txt", fs::perms::none);
    const std::optional<std::string> out = RunUnprivileged(quiz.Base());
    // The text "setpriv:" appears both when the tool fails and when the shell cannot find it. In
    // either case the program never ran, and the test is skipped instead of failing.
    if (!out || out->find("setpriv:") != std::string::npos)
        GTEST_SKIP() << "the program cannot be run as an unprivileged user here: " << out.value_or("");
    EXPECT_NE(out->find("errore: Config/Config.txt: catalogo che non si può leggere (permessi): la partita non può "
                        "iniziare"),
              std::string::npos)
        << *out;
}
