/*
 * Exercises the XML document object through its public interface: loading text, bytes and files,
 * walking and changing the tree, saving it, and the errors raised along the way. Small helpers
 * turn a failed load into an error value, feed raw bytes through a memory stream, and flatten
 * child or attribute names into one string so that a tree's shape can be compared at once. Node
 * pointers belong to their document, so the tests never free them and use them only while that
 * document's tree exists.
 */
#include "xml/XMLDocument.h"

#include "rtl/Encoding.h"
#include "rtl/Stream.h"
#include "rtltesting/ExceptionMessage.h"
#include "rtltesting/TestFiles.h"

#include <gtest/gtest.h>

namespace {

const std::string Fixtures = VANDREL_FIXTURES;

// Returns a copy of the error so that a test can check several of its fields. If the text loads
// after all, the test is marked as failed and the returned error has code 0, which the callers'
// own checks reject too.
EDOMParseError ParseErrorOf(const String& Text) {
    TXMLDocument Document;
    try {
        Document.LoadFromXML(Text);
    } catch (const EDOMParseError& Error) {
        return Error;
    }
    ADD_FAILURE() << "no parse error for " << Utf8(Text);
    return EDOMParseError(0, u"", 0, 0);
}

// Unlike LoadFromXML, this leaves the decoding to the document. The length comes from the string,
// so zero bytes, as in UTF-16, pass through. Writing leaves the stream at its end, hence the
// rewind before loading.
void LoadBytes(TXMLDocument& Document, const std::string& Bytes) {
    TMemoryStream Stream;
    Stream.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
    Stream.SetPosition(0);
    Document.LoadFromStream(Stream);
}

// The names of a node's children, joined by spaces.
std::string ChildNames(const IXMLNode& Node) {
    std::string Names;
    for (Integer I = 0; I < Node.ChildNodes().Count(); ++I)
        Names += (I ? " " : "") + Utf8(Node.ChildNodes().Nodes(I)->NodeName());
    return Names;
}

// Namespace declarations are listed as well, since the tree shows them as attribute nodes.
std::string AttributeNames(const IXMLNode& Node) {
    std::string Names;
    for (Integer I = 0; I < Node.AttributeNodes().Count(); ++I)
        Names += (I ? " " : "") + Utf8(Node.AttributeNodes().Nodes(I)->NodeName());
    return Names;
}

} // namespace

TEST(XMLDocument, WalksAnSvgFileWithPrefixesEntitiesAndWhitespace) {
    TXMLDocument Document;
    Document.LoadFromFile(FromUtf8(Fixtures + "/illustrator.svg"));

    // The first svg is the document type node, which bears the name of the root; the second is the
    // root element itself.
    EXPECT_EQ(ChildNames(Document.Node()), "#comment svg svg");
    EXPECT_EQ(Document.ChildNodes().Nodes(1)->NodeType(), ntDocType);
    IXMLNode* Svg = Document.DocumentElement();
    ASSERT_NE(Svg, nullptr);
    // Compared by address: the tree keeps one node object per libxml2 node, so both routes must
    // lead to the same object.
    EXPECT_EQ(Svg->ParentNode(), &Document.Node());
    // Indentation between elements is gone; entities of the internal subset
    // are expanded in attribute values, including namespace declarations.
    EXPECT_EQ(ChildNames(*Svg), "defs g text style");
    EXPECT_EQ(AttributeNames(*Svg), "xmlns xmlns:xlink version viewBox");
    EXPECT_EQ(Svg->Attributes(u"xmlns:xlink"), u"http://www.w3.org/1999/xlink");
    EXPECT_EQ(Svg->NamespaceURI(), u"http://www.w3.org/2000/svg");
    EXPECT_EQ(Svg->Attributes(u"viewBox"), u"0 0 100 50");
    // Attributes gives an empty string for a missing attribute, so only HasAttribute can tell a
    // missing one from an empty one.
    EXPECT_FALSE(Svg->HasAttribute(u"width"));
    EXPECT_EQ(Svg->Attributes(u"width"), u"");

    IXMLNode* Group = Svg->ChildNodes().FindNode(u"g");
    ASSERT_NE(Group, nullptr);
    EXPECT_EQ(Svg->ChildNodes().IndexOf(Group), 1);
    EXPECT_EQ(Group->PreviousSibling()->NodeName(), u"defs");
    EXPECT_EQ(Group->NextSibling()->NodeName(), u"text");
    IXMLNode* Rect = Group->ChildNodes().First();
    EXPECT_EQ(Rect->Attributes(u"style"), u"fill:#FF0000;");
    IXMLNode* Image = Group->ChildNodes().Last();
    // Attributes are looked up by their qualified name, so the local name alone does not find this
    // one.
    ASSERT_TRUE(Image->HasAttribute(u"xlink:href"));
    EXPECT_FALSE(Image->HasAttribute(u"href"));
    IXMLNode* Href = Image->AttributeNodes().First();
    EXPECT_EQ(Href->NodeType(), ntAttribute);
    EXPECT_EQ(Href->NodeName(), u"xlink:href");
    EXPECT_EQ(Href->Prefix(), u"xlink");
    EXPECT_EQ(Href->LocalName(), u"href");
    EXPECT_EQ(Href->NamespaceURI(), u"http://www.w3.org/1999/xlink");
    EXPECT_EQ(Href->Text(), u"picture.png");
    EXPECT_EQ(Href->NodeValue(), u"picture.png");
    // As in the DOM, an attribute is not a child of its element and reports no parent.
    EXPECT_EQ(Href->ParentNode(), nullptr);

    // Mixed content keeps its text exactly, character references decoded.
    IXMLNode* Text = Svg->ChildNodes().Nodes(2);
    EXPECT_EQ(ChildNames(*Text), "#text tspan");
    EXPECT_EQ(Text->ChildNodes().First()->NodeType(), ntText);
    EXPECT_EQ(Text->ChildNodes().First()->Text(), u"Caf\u00e9 & ");
    // An element's Text joins the text of its descendants, here the text node and the content of
    // tspan, while its NodeValue stays empty.
    EXPECT_EQ(Text->Text(), u"Caf\u00e9 & bar");
    EXPECT_EQ(Text->NodeValue(), u"");
    // A CDATA section reads as the style element's one text node.
    IXMLNode* Style = Svg->ChildNodes().Last();
    ASSERT_EQ(Style->ChildNodes().Count(), 1);
    EXPECT_EQ(Style->ChildNodes().First()->NodeType(), ntText);
    EXPECT_EQ(Style->Text(), u"\n\t\t.a{fill:#00ff00}\n\t");
}

// Each document's children by default, and when the document preserves
// white space (as a reader of mixed text and markup asks), read from text
// and from bytes alike.
TEST(XMLDocument, KeepsWhiteSpaceThatIsContent) {
    // Children is the default result and Preserved the one with white space kept. By default a
    // blank beside other nodes goes, even where r also holds real text, as with the x before a. A
    // blank that is r's only child stays, as does text with any other character in it, and
    // xml:space="preserve" keeps blanks without the option.
    struct Case {
        const char16_t* Xml;
        const char* Children;
        const char* Preserved;
    } Cases[] = {
        {u"<r>\r\n  <a/>\r\n  <b/>\r\n</r>", "a b", "#text a #text b #text"},
        {u"<r> </r>", "#text", "#text"},
        {u"<r><a/> x <b/></r>", "a #text b", "a #text b"},
        {u"<r><a/> <b/></r>", "a b", "a #text b"},
        {u"<r>x<a/> <b/></r>", "#text a b", "#text a #text b"},
        {u"<r><a/>\n\t<b/></r>", "a b", "a #text b"},
        {u"<r> <!-- c --> </r>", "#comment", "#text #comment #text"},
        {u"<r xml:space=\"preserve\"> <a/> </r>", "#text a #text", "#text a #text"},
    };
    for (const bool Preserve : {false, true})
        for (const Case& C : Cases) {
            TXMLDocument FromText;
            // ParseXml consults this setting while it reads, so it has to be made before the load.
            FromText.SetPreserveWhiteSpace(Preserve);
            FromText.LoadFromXML(C.Xml);
            EXPECT_EQ(ChildNames(*FromText.DocumentElement()), Preserve ? C.Preserved : C.Children)
                << Utf8(C.Xml) << (Preserve ? " preserved" : "");
            TXMLDocument FromBytes;
            FromBytes.SetPreserveWhiteSpace(Preserve);
            LoadBytes(FromBytes, Utf8(C.Xml));
            EXPECT_EQ(ChildNames(*FromBytes.DocumentElement()), Preserve ? C.Preserved : C.Children)
                << Utf8(C.Xml) << (Preserve ? " preserved, from bytes" : ", from bytes");
        }
    // The kept blank is the text as written.
    TXMLDocument Document;
    Document.SetPreserveWhiteSpace(true);
    Document.LoadFromXML(u"<r><a/> \t<b/></r>");
    EXPECT_EQ(Document.DocumentElement()->ChildNodes().Nodes(1)->Text(), u" \t");
}

// The field value a$amp;b is plain text, because an entity reference starts with an ampersand and
// not a dollar sign; it must come through unchanged. Byte E9 is é in the declared ISO-8859-1, and
// the line breaks between the tags must not count as children.
TEST(XMLDocument, ReadsTheGridsExportFormat) {
    TXMLDocument Document;
    LoadBytes(Document,
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<LIST>\r\n<ROW>\r\n"
              "<FIELD0>a$amp;b \xE9</FIELD0>\r\n<FIELD1>&quot;&quot;</FIELD1>\r\n</ROW>\r\n</LIST>\r\n");
    IXMLNode* Row = Document.DocumentElement()->ChildNodes().Nodes(0);
    EXPECT_EQ(Document.DocumentElement()->ChildNodes().Count(), 1);
    EXPECT_EQ(Row->AttributeNodes().Count(), 0);
    ASSERT_EQ(Row->ChildNodes().Count(), 2);
    EXPECT_EQ(Row->ChildNodes().Nodes(0)->ChildNodes().Count(), 1);
    EXPECT_EQ(Row->ChildNodes().Nodes(0)->Text(), u"a$amp;b \u00e9");
    EXPECT_EQ(Row->ChildNodes().Nodes(1)->Text(), u"\"\"");
    // Asking a text node for its attributes gives an empty list, whereas setting one on it raises
    // an error.
    EXPECT_EQ(Row->ChildNodes().Nodes(1)->ChildNodes().First()->AttributeNodes().Count(), 0);
    EXPECT_EQ(Document.Encoding(), u"ISO-8859-1");
}

TEST(XMLDocument, HonoursTheDeclaredEncodingOfBytes) {
    struct Case {
        // Byte 80 tells the first two cases apart: it is the euro sign in windows-1252 but the
        // control character U+0080 in ISO-8859-1. The next two are UTF-8, without and with a
        // byte-order mark. The last is little-endian UTF-16 and needs its length spelled out, as
        // its zero bytes would end the literal early: 2 bytes of mark and 8 characters of 2 bytes
        // make 18.
        std::string Bytes;
        String Text;
    } Cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x80\xE9</r>", u"\u20ac\u00e9"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\x80\xE9</r>", u"\u0080\u00e9"},
        {"<r>\xE2\x82\xAC</r>", u"\u20ac"},
        {"\xEF\xBB\xBF<r>\xE2\x82\xAC</r>", u"\u20ac"},
        {std::string("\xFF\xFE<\0r\0>\0\xAC\x20<\0/\0r\0>\0", 18), u"\u20ac"},
    };
    for (const Case& C : Cases) {
        TXMLDocument Document;
        LoadBytes(Document, C.Bytes);
        EXPECT_EQ(Document.DocumentElement()->Text(), C.Text) << C.Bytes;
    }
    // Text is decoded already: its declaration does not apply.
    TXMLDocument Document;
    // ISO-8859-1 has no euro sign, so the character comes back intact only if the declaration is
    // ignored.
    Document.LoadFromXML(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\u20ac</r>");
    EXPECT_EQ(Document.DocumentElement()->Text(), u"\u20ac");
}

TEST(XMLDocument, NeverLoadsAnExternalEntity) {
    const std::string Secret = "file://" + Fixtures + "/secret.txt";
    // A general entity and a parameter entity are refused by name.
    for (const std::string& Xml : std::initializer_list<std::string>{
             "<!DOCTYPE r [\n<!ENTITY x SYSTEM \"" + Secret + "\">\n]>\n<r>&x;</r>",
             "<!DOCTYPE r [\n<!ENTITY % p SYSTEM \"" + Secret + "\">\n%p;\n]>\n<r/>",
             "<!DOCTYPE r [\n<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">\n]>\n<r>&x;</r>"}) {
        // The process-wide loader returns null for each request and notes the first. ParseXml
        // raises that refusal ahead of any syntax error, which is why the reason can be expected
        // to start with the entity's name.
        const EDOMParseError Error = ParseErrorOf(FromUtf8(Xml));
        EXPECT_NE(Error.ErrorCode(), 0);
        EXPECT_EQ(Error.Reason().find(u"External entity \""), 0u) << Utf8(Error.Reason());
        EXPECT_NE(Error.Reason().find(u"\" is not loaded"), String::npos);
        EXPECT_EQ(Error.Message().find(u"SECRET"), String::npos);
    }
    // An external document type is accepted and ignored: the entity it
    // declares is not there.
    TXMLDocument Document;
    // ParseXml sets no option that loads an external subset. Since the document names one, libxml2
    // does not treat the undeclared entity as a breach of well-formedness, and the load succeeds.
    Document.LoadFromXML(
        FromUtf8("<!DOCTYPE r SYSTEM \"file://" + Fixtures + "/secret.dtd\"><r>a&secret;b</r>"));
    EXPECT_EQ(Document.DocumentElement()->Text().find(u"SECRET"), String::npos);
}

TEST(XMLDocument, ReportsMalformedTextWithLineAndColumn) {
    const EDOMParseError Error = ParseErrorOf(u"<svg>\n  <g>\n</svg>");
    EXPECT_EQ(Error.Line(), 3);
    EXPECT_EQ(Error.LinePos(), 7);
    EXPECT_EQ(Error.ErrorCode(), 76);
    EXPECT_EQ(Error.Reason(), u"Opening and ending tag mismatch: g line 2 and svg");
    // libxml2 ends its messages with a line feed, which RecordError trims; the exception's
    // constructor then appends the line and column.
    EXPECT_EQ(Error.Message(), u"Opening and ending tag mismatch: g line 2 and svg (line 3, column 7)");

    struct Case {
        const char16_t* Xml;
        Integer Line;
    } Cases[] = {
        {u"", 1},
        {u"<r>&undeclared;</r>", 1},
        {u"<r a=\"1\" a=\"2\"/>", 1},
        {u"<r/>\n<second/>", 2},
        // Entities that would expand a few hundred bytes into gigabytes.
        {u"<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         u"<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         u"<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
         u"<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">"
         u"<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]><r>&i;</r>",
         1},
    };
    for (const Case& C : Cases) {
        const EDOMParseError Error = ParseErrorOf(C.Xml);
        EXPECT_NE(Error.ErrorCode(), 0) << Utf8(C.Xml);
        EXPECT_EQ(Error.Line(), C.Line) << Utf8(C.Xml);
        EXPECT_FALSE(Error.Reason().empty());
    }
}

TEST(XMLDocument, AFailedLoadKeepsTheDocument) {
    TXMLDocument Document;
    Document.LoadFromXML(u"<kept/>");
    IXMLNode* Kept = Document.DocumentElement();
    EXPECT_THROW(Document.LoadFromXML(u"<broken>"), EDOMParseError);
    // Equal addresses show that the old tree itself was kept, not a like one built anew. A load
    // therefore has to parse completely before it gives up the current tree, or Kept would dangle.
    EXPECT_EQ(Document.DocumentElement(), Kept);
    EXPECT_EQ(MessageOf<EFOpenError>([&] { Document.LoadFromFile(u"/nonexistent/x.xml"); }),
              u"Cannot open file \"/nonexistent/x.xml\". No such file or directory");
    EXPECT_EQ(Kept->NodeName(), u"kept");
}

TEST(XMLDocument, BuildsSavesAndReadsBack) {
    TXMLDocument Built;
    EXPECT_FALSE(Built.Active());
    // Adding the root to an inactive document creates the tree and makes the document active.
    IXMLNode* Svg = Built.AddChild(u"svg");
    EXPECT_TRUE(Built.Active());
    // Both declarations are set before the nodes that rely on them, so that image inherits the
    // default namespace and the xlink prefix can be resolved.
    Svg->SetAttributes(u"xmlns", u"http://www.w3.org/2000/svg");
    Svg->SetAttributes(u"xmlns:xlink", u"http://www.w3.org/1999/xlink");
    IXMLNode* Image = Svg->AddChild(u"image");
    Image->SetAttributes(u"xlink:href", u"a&b<c>\"d\".png");
    // An XML reader turns raw line breaks and tabs in an attribute value into spaces, so this
    // value survives only if they are written as character references.
    Image->SetAttributes(u"note", u"line\r\nbreak\ttab");
    Svg->AddChild(u"text")->SetText(u"  <&> \u20ac \U0001F600\r\n");
    Svg->AddChild(u"empty");
    EXPECT_EQ(Image->NamespaceURI(), u"http://www.w3.org/2000/svg");
    // A default namespace does not apply to attributes, so the unprefixed note is in none.
    EXPECT_EQ(Image->AttributeNodes().Last()->NamespaceURI(), u"");
    EXPECT_EQ(Image->AttributeNodes().First()->NamespaceURI(), u"http://www.w3.org/1999/xlink");

    for (const String Encoding : {u"", u"ISO-8859-1", u"windows-1252", u"UTF-16"}) {
        // An encoding once set stays on Built for the later passes, so the pass that leaves it
        // unset and expects UTF-8 has to come first.
        if (!Encoding.empty()) Built.SetEncoding(Encoding);
        TMemoryStream Stream;
        Built.SaveToStream(Stream);
        TXMLDocument Read;
        Stream.SetPosition(0);
        Read.LoadFromStream(Stream);
        IXMLNode* Root = Read.DocumentElement();
        EXPECT_EQ(ChildNames(*Root), "image text empty") << Utf8(Encoding);
        IXMLNode* ReadImage = Root->ChildNodes().First();
        EXPECT_EQ(ReadImage->Attributes(u"xlink:href"), u"a&b<c>\"d\".png");
        EXPECT_EQ(ReadImage->AttributeNodes().First()->NamespaceURI(), u"http://www.w3.org/1999/xlink");
        EXPECT_EQ(ReadImage->Attributes(u"note"), u"line\r\nbreak\ttab");
        EXPECT_EQ(Root->ChildNodes().Nodes(1)->Text(), u"  <&> \u20ac \U0001F600\r\n");
        EXPECT_FALSE(Root->ChildNodes().Last()->HasChildNodes());
        EXPECT_EQ(Read.Encoding(), Encoding.empty() ? u"UTF-8" : Encoding);
    }

    // The file holds the declared encoding's bytes; what the encoding lacks
    // is written as a character reference.
    TTempFolder Folder;
    // The loop above left UTF-16 set.
    Built.SetEncoding(u"ISO-8859-1");
    Built.SaveToFile(Folder / u"latin.xml");
    const std::string Bytes = ReadFileBytes(Folder / u"latin.xml");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(Bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<svg", 0), 0u) << Bytes;
    // 8364 is the decimal code of the euro sign, U+20AC.
    EXPECT_NE(Bytes.find("&#8364;"), std::string::npos) << Bytes;
    TXMLDocument Read;
    Read.LoadFromFile(Folder / u"latin.xml");
    EXPECT_EQ(Read.XML(), Built.XML());
    // Returned as a String, the markup can hold the euro sign and the emoji directly. The carriage
    // return still needs a reference, since a reader would merge a raw one with the line feed.
    EXPECT_EQ(Read.DocumentElement()->ChildNodes().Nodes(1)->XML(),
              u"<text>  &lt;&amp;&gt; \u20ac \U0001F600&#13;\n</text>");
}

TEST(XMLDocument, ChangingANodeKeepsEarlierNodesValid) {
    TXMLDocument Document;
    Document.LoadFromXML(u"<r><a>1</a><b x=\"1\"/></r>");
    IXMLNode* Root = Document.DocumentElement();
    IXMLNode* A = Root->ChildNodes().First();
    // Counting makes the list gather its items, so the next check fails if AddChild does not
    // invalidate them.
    EXPECT_EQ(Root->ChildNodes().Count(), 2);
    Root->AddChild(u"c");
    EXPECT_EQ(ChildNames(*Root), "a b c");
    IXMLNode* B = Root->ChildNodes().Nodes(1);
    // Setting x again changes it in place, while y is new and goes to the end.
    B->SetAttributes(u"x", u"2");
    B->SetAttributes(u"y", u"3");
    EXPECT_EQ(AttributeNames(*B), "x y");
    B->AttributeNodes().First()->SetText(u"4");
    EXPECT_EQ(B->Attributes(u"x"), u"4");
    // Replacing the text removes all three child elements, yet A must remain usable: detached
    // nodes are freed only with the tree.
    Root->SetText(u"replaced");
    EXPECT_EQ(ChildNames(*Root), "#text");
    // The old children are out of the tree but still readable.
    EXPECT_EQ(A->Text(), u"1");
    EXPECT_EQ(A->ParentNode(), nullptr);
    EXPECT_EQ(Document.XML(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>replaced</r>\n");
}

TEST(XMLDocument, RefusesWhatCannotBeWritten) {
    TXMLDocument Document;
    // Node and SaveToStream need a document and raise an error without one, while DocumentElement
    // and XML answer with null and an empty string.
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Document.Node(); }), u"No active document");
    TMemoryStream Stream;
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Document.SaveToStream(Stream); }), u"No active document");
    EXPECT_EQ(Document.DocumentElement(), nullptr);
    EXPECT_EQ(Document.XML(), u"");

    IXMLNode* Root = Document.AddChild(u"r");
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Document.AddChild(u"s"); }),
              u"The document has a document element already");
    // An XML name may not begin with a digit.
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Root->AddChild(u"1st"); }), u"\"1st\" is not a valid XML name");
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Root->SetAttributes(u"a b", u""); }),
              u"\"a b\" is not a valid XML name");
    // The escape \a is the control character with code 7.
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Root->SetText(u"bell\a"); }),
              u"Character #7 cannot be stored in an XML document");
    // D800 is 55296 in decimal, a high surrogate with no low one after it.
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Root->SetAttributes(u"a", String(1, Char(0xD800))); }),
              u"Character #55296 cannot be stored in an XML document");
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Document.SetEncoding(u"no-such-encoding"); }),
              u"The encoding \"no-such-encoding\" is not supported");
    EXPECT_EQ(MessageOf<EListError>([&] { Root->ChildNodes().Nodes(0); }), u"List index out of bounds (0)");
    IXMLNode* Text = Root->AddChild(u"t");
    Text->SetText(u"x");
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Text->ChildNodes().First()->AddChild(u"u"); }),
              u"A #text node cannot have child elements");
    EXPECT_EQ(MessageOf<EXMLDocError>([&] { Text->ChildNodes().First()->SetAttributes(u"u", u""); }),
              u"Only element nodes have attributes");

    // Root and Text must not be used from here on, because node objects live only as long as their
    // tree.
    Document.SetActive(false);
    EXPECT_FALSE(Document.Active());
    EXPECT_EQ(Document.DocumentElement(), nullptr);
}
