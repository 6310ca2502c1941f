#pragma once

class YXMLItem;

// An XML element kept inside another item as binary data: the element's
// UTF-8 XML text, deflated when compressed, as the item's hexadecimal text.
// One thread at a time per item.

// Reads the element from the item's text. False when the text holds no XML;
// throws the framework's exception when it cannot be decoded. The element
// keeps what it held when reading fails.
bool GetBinaryElement(const YXMLItem& item, YXMLItem& element, bool compressed);
// Replaces the item's text by the element.
void SetBinaryElement(YXMLItem& item, const YXMLItem& element, bool compressed);
