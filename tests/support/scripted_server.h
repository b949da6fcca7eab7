#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace twtest {

// An in-process FTP control server on 127.0.0.1 that answers from a script, for
// the replies no real server can be made to send: replies split across reads,
// several replies in one read, multi-line and LF-only replies, chosen codes, a
// PASV reply naming another loopback address.
//
// It lives on the test's thread: it only acts while the test runs the event
// loop (QSignalSpy::wait, QTRY_VERIFY, the wait* functions below). Every wait
// is bounded; the destructor closes every socket.
//
//   twtest::ScriptedServer server;
//   QVERIFY2(server.start(), qPrintable(server.errorString()));
//   server.setGreeting("220 Scripted\r\n");
//   server.expect("USER", {"331 Pass", "word required\r\n"});   // one reply, two reads
//   server.expect("PASS", "230 Logged in.\r\n");
//   ... connect the client to 127.0.0.1:server.port() ...
//   QVERIFY2(server.waitForScriptDone(5000), qPrintable(server.describe()));
//   QCOMPARE(server.transcript(), (QList<QByteArray>{"USER test", "PASS secret"}));
//
// A received command line is matched against the next unanswered step only
// (case-insensitive prefix). A line that does not match it is answered
// "502 Command not scripted" and kept in unscripted(); the step stays waiting.
// Once a client is connected, only that client is served; a new connection
// replaces it (after dropClient(), say) and gets the greeting again.
class ScriptedServer : public QObject {
    Q_OBJECT

public:
    // Where a data connection ran: the client's end (peer) and ours (local).
    struct Peer {
        QHostAddress localAddress;
        quint16 localPort = 0;
        QHostAddress peerAddress;
        quint16 peerPort = 0;
        bool isNull() const { return localPort == 0 && peerPort == 0; }
    };

    explicit ScriptedServer(QObject* parent = nullptr);
    ~ScriptedServer() override;

    // Listens on 127.0.0.1 on a free port. False with errorString() when it cannot.
    bool start();
    quint16 port() const;
    QString errorString() const;

    // Sent as is, in one write, to every client when it connects. Default none.
    void setGreeting(QByteArray raw);
    // The pause between the chunks of one step's reply. Default 30 ms.
    void setChunkPauseMs(int ms);

    // The next command line that starts with commandPrefix (case-insensitive;
    // an empty prefix matches any line) is answered with the chunks, each in
    // its own write, with a pause between them. A chunk is sent byte for byte:
    // it may hold part of a reply, several replies, LF-only lines, any code.
    // No chunks: the command is consumed and nothing is answered.
    void expect(QByteArray commandPrefix, QList<QByteArray> replyChunks);
    void expect(QByteArray commandPrefix, QByteArray reply);
    // As expect(), then the control connection is closed from our side.
    void expectThenDrop(QByteArray commandPrefix, QList<QByteArray> replyChunks);

    // Active mode. On "PORT h1,h2,h3,h4,p1,p2" answers reply and keeps the
    // address for the next expectActiveSend(). An address outside 127.0.0.0/8
    // is never connected to: it is answered "501 Refused: not a loopback
    // address.\r\n" and the step is used up.
    void expectPort(QByteArray reply = "200 PORT command successful.\r\n");
    // On a matching command: writes preliminary, connects to the last PORT
    // address, sends payload, closes that connection once it is written, then
    // writes final. If the connection fails (5 s at most), writes
    // "425 Can't open data connection.\r\n" instead of final.
    void expectActiveSend(QByteArray commandPrefix, QByteArray payload,
                          QByteArray preliminary = "150 Opening data connection.\r\n",
                          QByteArray final = "226 Transfer complete.\r\n");

    // Passive mode: a one-shot data listener on 127.0.0.1 (free port) whose
    // first client gets payload and is then closed. Returns the port, 0 on
    // failure. A new call replaces the previous listener.
    quint16 listenForData(QByteArray payload);
    // As listenForData(), but reads what the client sends until it closes;
    // see dataReceived().
    quint16 listenForUpload();
    // "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2).\r\n" for a host given in
    // comma form, e.g. pasvReply("127,0,0,5", port).
    static QByteArray pasvReply(QByteArrayView hostCommas, quint16 port);

    // Writes raw to the current client now (an unsolicited reply).
    void sendRaw(QByteArray raw);
    // Closes the control connection from the server side.
    void dropClient();

    // Every command line received, in order, without its line end.
    QList<QByteArray> transcript() const;
    // The lines that did not match the step waiting for them.
    QList<QByteArray> unscripted() const;
    // Steps not answered yet.
    int pendingSteps() const;
    // How many control connections were accepted so far.
    int connectionCount() const;
    // The passive data connection the client made (null before it connects).
    Peer acceptedPeer() const;
    // The last PORT address, and where the active data connection ran.
    QHostAddress portAddress() const;
    quint16 portPort() const;
    Peer activePeer() const;
    // Bytes the client sent over the upload data connection.
    QByteArray dataReceived() const;

    // Bounded waits; each runs the event loop and returns false on timeout.
    bool waitForClient(int timeoutMs = 5000);
    bool waitForTranscript(int count, int timeoutMs = 5000);
    bool waitForScriptDone(int timeoutMs = 5000);
    bool waitForClientGone(int timeoutMs = 5000);
    bool waitForDataDone(int timeoutMs = 5000);

    // The transcript, unscripted lines and pending steps, for failure messages.
    QString describe() const;

private:
    enum class Kind { Reply, ReplyThenDrop, Port, ActiveSend };
    struct Step {
        Kind kind = Kind::Reply;
        QByteArray prefix;
        QList<QByteArray> chunks;
        QByteArray payload;
        QByteArray final;
    };

    void onNewConnection();
    void onReadyRead();
    void processLines();
    void answer(const QByteArray& line, Step step);
    void writeChunks(QList<QByteArray> chunks, bool dropAfter);
    void sendNextChunk();
    void finishWriting();
    void handlePort(const QByteArray& line, const Step& step);
    void startActiveSend(const Step& step);
    void finishActiveSend(bool ok, const QByteArray& final);
    quint16 startDataListener(QByteArray payload, bool upload);
    void onDataConnection();
    bool waitFor(const std::function<bool()>& done, int timeoutMs);

    QTcpServer* control_ = nullptr;
    QPointer<QTcpSocket> client_;
    QTcpServer* dataListener_ = nullptr;
    QPointer<QTcpSocket> dataSocket_;
    QPointer<QTcpSocket> activeSocket_;
    QTimer* chunkTimer_ = nullptr;

    QString error_;
    QByteArray greeting_;
    int chunkPauseMs_ = 30;
    std::deque<Step> steps_;
    QByteArray inBuffer_;
    QList<QByteArray> lines_;
    QList<QByteArray> transcript_;
    QList<QByteArray> unscripted_;
    int connections_ = 0;

    // The reply being written, chunk by chunk; lines wait until it is done.
    QList<QByteArray> outChunks_;
    bool writing_ = false;
    bool dropAfterWrite_ = false;
    bool activeBusy_ = false;

    QByteArray dataPayload_;
    bool dataUpload_ = false;
    bool dataDone_ = false;
    QByteArray dataReceived_;
    Peer acceptedPeer_;

    QHostAddress portAddress_;
    quint16 portPort_ = 0;
    Peer activePeer_;
};

} // namespace twtest
